// The household reader of taxplan-calc on any bytes: the CSV records, the
// header and the rows are read, and every household accepted is computed as
// a batch run computes it. Nothing fails but by the reader's own errors, and
// an accepted household holds only what ENTR could have entered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/batch.h"
#include "editions/edition.h"
#include "engine/parameters.h"
#include "household/csv_reader.h"
#include "household/household.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taxplan;
    // The first byte picks the tax year, so both parameter sets are read.
    const TaxYearParameters& law =
        size > 0 && data[0] % 2 == 1 ? Parameters1991() : Parameters1992();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        CsvReader reader(in, 0);
        try {
            if (const std::optional<std::vector<std::string>> header = reader.Next()) {
                const HouseholdReader households(*header, law);
                int rows = 0;
                while (const std::optional<std::vector<std::string>> fields = reader.Next()) {
                    if (++rows >= 64) break;
                    const Outcome<Household, RowError> read = households.Read(*fields);
                    if (!read.has_value()) continue;
                    const EntryState& entry = read.value().entry;
                    if (entry.ExemptionCount < (entry.Joint() ? 2 : 1)) std::abort();
                    if (entry.AgeBlindCount < 0 || entry.AgeBlindCount > 4) std::abort();
                    if (!entry.Joint() && (entry.SpouseWages != 0 || entry.SpouseIra != 0)) {
                        std::abort();
                    }
                }
            }
        } catch (const CsvError&) {
        } catch (const HeaderError&) {
        }
    }
    // The whole batch run: reader, computation and the figures, with the
    // separator found in the header and, by the second byte, JSON output
    // and the marginal rate of the wages.
    std::istringstream in(bytes);
    std::ostringstream out;
    std::ostringstream errors;
    EditionTexts texts;
    texts.report_title = "title";
    texts.report_basis = "basis";
    const Edition edition{1992, law, texts};
    BatchOptions options;
    if (size > 1 && data[1] % 2 == 1) options.format = BatchFormat::kJson;
    if (size > 1 && data[1] % 4 >= 2) options.marginal = "wages_taxpayer";
    RunBatch(in, out, errors, {&edition, 1}, options);
    return 0;
}
