# browser tests: added below
