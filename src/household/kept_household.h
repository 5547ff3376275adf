#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "base/outcome.h"
#include "engine/entry_state.h"
#include "engine/item_store.h"
#include "engine/parameters.h"
#include "household/household_file.h"

namespace taxplan {

// The household a program keeps in a file from one session to the next:
// read when the program starts, written back when MAIN ends the module. With
// no file named, nothing of this is used and nothing is written.
class KeptHousehold {
public:
    // Opens the household `id` picks in the file at `path` (see
    // OpenHouseholdFile); a file not there yet is a new household whose id
    // is `id`, else the file's name without its folder and extension. The
    // message of a file that cannot be read or used names it as given.
    static Outcome<KeptHousehold, std::string> Open(const std::filesystem::path& path,
                                                    const std::optional<std::string>& id,
                                                    const TaxYearParameters& law);

    // The household as the file holds it, to start the module with.
    const Household& household() const { return file_.household; }
    const std::filesystem::path& path() const { return path_; }

    // Whether the module's household differs from the file's.
    bool Changed(const ItemStore& store, const EntryState& entry) const;
    // The whole file with the module's household in its row.
    std::string SavedText(const ItemStore& store, const EntryState& entry) const;

    // Writes the module's household back over the file when it changed; an
    // untouched household leaves the file, and its time stamp, alone. The
    // reason, when it could not be written, names the file.
    Outcome<Done, std::string> Save(const ItemStore& store, const EntryState& entry) const;

    // Where the household goes when the program is stopped by a signal
    // before it could be saved: FILE.save beside the file, as editors keep
    // theirs.
    std::filesystem::path RescuePath() const;
    // Writes the household to RescuePath() when it changed.
    Outcome<Done, std::string> Rescue(const ItemStore& store, const EntryState& entry) const;
    // Whether a rescue file from an earlier session is there and newer than
    // the file (or the file is gone).
    bool RescueIsNewer() const;

private:
    Household Current(const ItemStore& store, const EntryState& entry) const;

    std::filesystem::path path_;
    HouseholdFile file_;
};

}  // namespace taxplan
