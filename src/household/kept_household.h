#pragma once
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
    static Outcome<KeptHousehold, std::string> Open(const std::string& path,
                                                    const std::optional<std::string>& id,
                                                    const TaxYearParameters& law);

    // The household as the file holds it, to start the module with.
    const Household& household() const { return file_.household; }
    const std::string& path() const { return path_; }

    // Whether the module's household differs from the file's.
    bool Changed(const ItemStore& store, const EntryState& entry) const;
    // The whole file with the module's household in its row.
    std::string SavedText(const ItemStore& store, const EntryState& entry) const;

    // Writes the module's household back over the file when it changed; an
    // untouched household leaves the file, and its time stamp, alone. The
    // reason, when it could not be written, names the file.
    Outcome<Done, std::string> Save(const ItemStore& store, const EntryState& entry) const;

    // The file as it is to be kept: the saved text when the household
    // changed, else the file byte for byte as it is; for a file with no
    // household layout yet, the full layout of a new file. What Save leaves
    // the file holding, where the web page has no file to write but the one
    // it downloads.
    std::string KeptText(const ItemStore& store, const EntryState& entry) const;
    // Takes KeptText as what the file holds from now on, as if it had been
    // written and opened again: Changed is false until the household changes
    // again, and the next KeptText is what a later session would write over
    // it. The reason, should the text not read back.
    Outcome<Done, std::string> TakeKept(const ItemStore& store, const EntryState& entry,
                                        const TaxYearParameters& law);

    // Where the household goes when the program is stopped by a signal
    // before it could be saved: FILE.save beside the file, as editors keep
    // theirs.
    std::string RescuePath() const;
    // Writes the household to RescuePath() when it changed.
    Outcome<Done, std::string> Rescue(const ItemStore& store, const EntryState& entry) const;
    // Whether a rescue file from an earlier session is there and newer than
    // the file (or the file is gone).
    bool RescueIsNewer() const;

private:
    Household Current(const ItemStore& store, const EntryState& entry) const;

    std::string path_;
    std::optional<std::string> id_;  // the id the household was opened by, if one was given
    HouseholdFile file_;
};

}  // namespace taxplan
