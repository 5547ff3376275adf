#include "household/kept_household.h"

#include <cerrno>
#include <system_error>

#include "files/whole_file.h"

namespace taxplan {

Outcome<KeptHousehold, std::string> KeptHousehold::Open(const std::filesystem::path& path,
                                                        const std::optional<std::string>& id,
                                                        const TaxYearParameters& law) {
    const std::string name = path.string();
    std::string text;
    Outcome<std::string, FileError> read = ReadWholeFile(path);
    if (read.has_value()) {
        text = std::move(read).value();
    } else if (read.error().number != ENOENT) {
        return Failed(name + ": " + read.error().words);
    }
    Outcome<HouseholdFile, std::string> file =
        OpenHouseholdFile(std::move(text), name, id, path.stem().string(), law);
    if (!file.has_value()) return Failed(file.error());
    KeptHousehold kept;
    kept.path_ = path;
    kept.id_ = id;
    kept.file_ = std::move(file).value();
    return kept;
}

Household KeptHousehold::Current(const ItemStore& store, const EntryState& entry) const {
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
    if (!Changed(store, entry)) return Done{};
    const Outcome<Done, FileError> written = ReplaceFile(path_, SavedText(store, entry));
    if (!written.has_value()) {
        return Failed("cannot write " + path_.string() + ": " + written.error().words);
    }
    return Done{};
}

std::string KeptHousehold::KeptText(const ItemStore& store, const EntryState& entry) const {
    if (file_.records.empty() || Changed(store, entry)) return SavedText(store, entry);
    return file_.text;
}

Outcome<Done, std::string> KeptHousehold::TakeKept(const ItemStore& store, const EntryState& entry,
                                                   const TaxYearParameters& law) {
    Outcome<HouseholdFile, std::string> file =
        OpenHouseholdFile(KeptText(store, entry), path_.string(), id_, path_.stem().string(), law);
    if (!file.has_value()) return Failed(file.error());
    file_ = std::move(file).value();
    return Done{};
}

std::filesystem::path KeptHousehold::RescuePath() const {
    std::filesystem::path rescue = path_;
    rescue += ".save";
    return rescue;
}

Outcome<Done, std::string> KeptHousehold::Rescue(const ItemStore& store,
                                                 const EntryState& entry) const {
    if (!Changed(store, entry)) return Done{};
    const Outcome<Done, FileError> written = ReplaceFile(RescuePath(), SavedText(store, entry));
    if (!written.has_value()) {
        return Failed("cannot write " + RescuePath().string() + ": " + written.error().words);
    }
    return Done{};
}

bool KeptHousehold::RescueIsNewer() const {
    std::error_code error;
    const auto rescued = std::filesystem::last_write_time(RescuePath(), error);
    if (error) return false;
    const auto saved = std::filesystem::last_write_time(path_, error);
    return error || rescued > saved;
}

}  // namespace taxplan
