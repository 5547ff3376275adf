/*
 * Ties a household to a file across sessions. Open reads the file, treating a missing file as
 * empty text, and parses it with OpenHouseholdFile into file_. file_ then holds the file's last
 * known contents and household. Changed, SavedText, Save, KeptText and Rescue each compare the
 * module's current store and entry against file_, or render them, through a Household carrying the
 * file's id. TakeKept parses KeptText back into file_ as though it had been saved and reopened,
 * while Rescue writes beside the file and RescueIsNewer compares the two modification times.
 */
#include "household/kept_household.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/whole_file.h"

namespace taxplan {
namespace {

// A file's name without its folder and its extension: "smith" for
// "clients/smith.csv", as a new household's id.
std::string FileStem(const std::string& path) {
    // Only '/' separates folders here.
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading dot keeps the whole name, and so does "..": ".profile" stays ".profile", while
    // "a/smith.tar.csv" becomes "smith.tar".
    if (dot != std::string::npos && dot != 0 && name != "..") name.erase(dot);
    return name;
}

}  // namespace

Outcome<KeptHousehold, std::string> KeptHousehold::Open(const std::string& path,
                                                        const std::optional<std::string>& id,
                                                        const TaxYearParameters& law) {
    const std::string& name = path;
    std::string text;
    Outcome<std::string, FileError> read = ReadWholeFile(path);
    if (read.has_value()) {
        text = std::move(read).value();
    } else if (read.error().number != ENOENT) {
        return Failed(name + ": " + read.error().words);
    }
    Outcome<HouseholdFile, std::string> file =
        OpenHouseholdFile(std::move(text), name, id, FileStem(path), law);
    if (!file.has_value()) return Failed(file.error());
    KeptHousehold kept;
    kept.path_ = path;
    kept.id_ = id;
    kept.file_ = std::move(file).value();
    return kept;
}

Household KeptHousehold::Current(const ItemStore& store, const EntryState& entry) const {
    // The id always comes from the file's household; the store and entry supply everything else.
    return Household{file_.household.id, store, entry};
}

bool KeptHousehold::Changed(const ItemStore& store, const EntryState& entry) const {
    return HouseholdChanged(file_, Current(store, entry));
}

std::string KeptHousehold::SavedText(const ItemStore& store, const EntryState& entry) const {
    return SavedHouseholdFile(file_, Current(store, entry));
}

Outcome<Done, std::string> KeptHousehold::Save(const ItemStore& store,
                                               const EntryState& entry) const {
    // An unchanged household writes nothing, so the file's time stamp stays as it was.
    if (!Changed(store, entry)) return Done{};
    const Outcome<Done, FileError> written = ReplaceFile(path_, SavedText(store, entry));
    if (!written.has_value()) {
        return Failed("cannot write " + path_ + ": " + written.error().words);
    }
    return Done{};
}

std::string KeptHousehold::KeptText(const ItemStore& store, const EntryState& entry) const {
    // With no records yet, even an unchanged household gets the full saved layout; otherwise an
    // unchanged file is returned exactly as read.
    if (file_.records.empty() || Changed(store, entry)) return SavedText(store, entry);
    return file_.text;
}

Outcome<Done, std::string> KeptHousehold::TakeKept(const ItemStore& store, const EntryState& entry,
                                                   const TaxYearParameters& law) {
    Outcome<HouseholdFile, std::string> file =
        OpenHouseholdFile(KeptText(store, entry), path_, id_, FileStem(path_), law);
    if (!file.has_value()) return Failed(file.error());
    // file_ is replaced only when the text parsed; on failure the previous file_ stays.
    file_ = std::move(file).value();
    return Done{};
}

std::string KeptHousehold::RescuePath() const {
    return path_ + ".save";
}

Outcome<Done, std::string> KeptHousehold::Rescue(const ItemStore& store,
                                                 const EntryState& entry) const {
    if (!Changed(store, entry)) return Done{};
    const Outcome<Done, FileError> written = ReplaceFile(RescuePath(), SavedText(store, entry));
    if (!written.has_value()) {
        return Failed("cannot write " + RescuePath() + ": " + written.error().words);
    }
    return Done{};
}

bool KeptHousehold::RescueIsNewer() const {
    struct stat rescued {};
    // No rescue file means there is nothing to offer.
    if (::stat(RescuePath().c_str(), &rescued) != 0) return false;
    struct stat saved {};
    // The rescue file exists but the main file is gone, so the rescue counts as newer.
    if (::stat(path_.c_str(), &saved) != 0) return true;
    const timespec& r = rescued.st_mtim;
    const timespec& f = saved.st_mtim;
    // Seconds are compared first, then nanoseconds; equal times count as not newer.
    return r.tv_sec > f.tv_sec || (r.tv_sec == f.tv_sec && r.tv_nsec > f.tv_nsec);
}

}  // namespace taxplan
