// taxplan-calc's work on a large batch, in memory: reading the CSV rows into
// households, computing them, writing the figures as CSV or JSON, and the whole run.
// Each reports households per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "calc/batch.h"
#include "editions/edition.h"
#include "engine/income_tax.h"
#include "engine/parameters.h"
#include "engine/questions.h"
#include "household/csv_reader.h"
#include "household/household.h"
#include "household/household_internal.h"

namespace {

using namespace taxplan;

constexpr int kHouseholds = 100'000;

// A small, fixed pseudo-random sequence, so every run reads the same file.
class Sequence {
public:
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t state_ = 1992;
};

// A batch file with every column, as a user might export it: each household
// a filing status, its counts and the per-person amounts, and about a third
// of the amount columns filled (some with cents, some signed), a few ids quoted.
const std::string& GeneratedBatch() {
    static const std::string text = [] {
        const std::vector<std::string> columns = KnownColumns();
        std::string csv;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) csv += ',';
            csv += columns[i];
        }
        csv += '\n';
        Sequence random;
        auto amount = [&](int most) { return std::to_string(random.Below(most) + 1); };
        for (int n = 0; n < kHouseholds; ++n) {
            const int status = 1 + random.Below(3);
            const bool joint = status == 3;
            const bool ira = random.Chance(30);
            std::string investment_interest;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const std::string& name = columns[i];
                if (i > 0) csv += ',';
                if (name == "id") {
                    csv += random.Chance(5) ? "\"household " + std::to_string(n) + ", copy\""
                                            : "h" + std::to_string(n);
                } else if (name == "filing_status") {
                    csv += status == 1 ? "single" : status == 2 ? "head_of_household" : "joint";
                } else if (name == "exemptions") {
                    csv += std::to_string((joint ? 2 : 1) + random.Below(4));
                } else if (name == "age_blind") {
                    csv += std::to_string(random.Below(joint ? 3 : 2));
                } else if (name == "wages_taxpayer") {
                    csv += amount(150'000);
                } else if (name == "wages_spouse") {
                    if (joint) csv += amount(90'000);
                } else if (name == "self_employment_taxpayer") {
                    if (random.Chance(20)) csv += amount(60'000);
                } else if (name == "self_employment_spouse") {
                    if (joint && random.Chance(10)) csv += amount(40'000);
                } else if (name == "ira_taxpayer") {
                    if (ira) csv += amount(2'000);
                } else if (name == "ira_spouse") {
                    if (ira && joint) csv += amount(2'000);
                } else if (name == "pension_participant") {
                    if (ira || random.Chance(20)) csv += random.Chance(50) ? "Y" : "N";
                } else if (name == "015") {
                    if (random.Chance(10)) csv += "-" + amount(20'000);
                } else if (name == "011" || name == "095" || name == "012" || name == "016") {
                    if (random.Chance(20)) csv += (random.Chance(30) ? "-" : "") + amount(30'000);
                } else if (name == "028") {
                    if (random.Chance(20)) investment_interest = amount(5'000);
                    csv += investment_interest;
                } else if (name == "045") {
                    // Answered wherever investment interest would ask for it.
                    if (!investment_interest.empty()) csv += amount(8'000);
                } else if (name == "042" || name == "043") {
                    // Left empty: item 043 may not exceed item 046, and 042 is rare.
                } else if (random.Chance(33)) {
                    csv += amount(12'000);
                    if (random.Chance(10)) csv += ".50";
                }
            }
            csv += '\n';
        }
        return csv;
    }();
    return text;
}

// An output stream that keeps nothing, as fast as a pipe that is read at once.
class Discard : public std::streambuf {
public:
    Discard() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    std::size_t bytes() const { return bytes_ + static_cast<std::size_t>(pptr() - pbase()); }

protected:
    int_type overflow(int_type ch) override {
        bytes_ += static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

private:
    std::array<char, 1 << 16> buffer_{};
    std::size_t bytes_ = 0;
};

class NoQuestions : public EntryQuestions {
public:
    void EnterItem(ItemCode) override { throw std::logic_error("asked for an item"); }
    void AskAgeBlind() override { throw std::logic_error("asked about age and blindness"); }
    void AskPensionParticipant() override { throw std::logic_error("asked about pensions"); }
};

// The first households of the batch, read.
const std::vector<Household>& ReadHouseholds(std::size_t count) {
    static std::vector<Household> households;
    if (households.size() < count) {
        households.clear();
        std::istringstream in(GeneratedBatch());
        CsvReader csv(in);
        const HouseholdReader reader(*csv.Next(), Parameters1992());
        while (households.size() < count) {
            const std::optional<std::vector<std::string>> fields = csv.Next();
            if (!fields) break;
            Outcome<Household, RowError> read = reader.Read(*fields);
            if (read.has_value()) households.push_back(std::move(read).value());
        }
    }
    return households;
}

// Reading: the CSV records and the households in them.
void BM_CalcRead(benchmark::State& state) {
    const std::string& text = GeneratedBatch();
    std::size_t refused = 0;
    for (auto _ : state) {
        std::istringstream in(text);
        CsvReader csv(in);
        const HouseholdReader reader(*csv.Next(), Parameters1992());
        refused = 0;
        while (const std::optional<std::vector<std::string>> fields = csv.Next()) {
            Outcome<Household, RowError> read = reader.Read(*fields);
            if (!read.has_value()) ++refused;
            benchmark::DoNotOptimize(read);
        }
    }
    if (refused != 0) state.SkipWithError("the generated batch has refused rows");
    state.SetItemsProcessed(state.iterations() * kHouseholds);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CalcRead)->Unit(benchmark::kMillisecond);

// Computing: the income tax of households already read, from a fresh copy
// of each (the computation rewrites some of its inputs).
void BM_CalcCompute(benchmark::State& state) {
    const std::vector<Household>& households = ReadHouseholds(kHouseholds);
    const TaxYearParameters& law = Parameters1992();
    NoQuestions questions;
    for (auto _ : state) {
        for (const Household& read : households) {
            ItemStore store = read.store;
            EntryState entry = read.entry;
            IncomeTaxResult result;
            benchmark::DoNotOptimize(ComputeIncomeTax(law, store, entry, questions, false, result));
            benchmark::DoNotOptimize(result.NetTaxLiability);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(households.size()));
}
BENCHMARK(BM_CalcCompute)->Unit(benchmark::kMillisecond);

// The 1992 law, without the year texts only the report form shows.
const Edition& Edition1992Batch() {
    static const Edition edition{1992, Parameters1992(), {}};
    return edition;
}

// Writing: the rows of computed households (10,000 of them, ten times over)
// in one output form.
void WriteRows(benchmark::State& state, BatchFormat format) {
    constexpr std::size_t kDistinct = 10'000;
    const std::vector<Household>& read = ReadHouseholds(kHouseholds);
    std::vector<Household> households(read.begin(), read.begin() + kDistinct);
    std::vector<IncomeTaxResult> results(kDistinct);
    NoQuestions questions;
    for (std::size_t i = 0; i < kDistinct; ++i) {
        ComputeIncomeTax(Parameters1992(), households[i].store, households[i].entry, questions,
                         false, results[i]);
    }
    BatchOptions options;
    options.format = format;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Discard sink;
        std::ostream out(&sink);
        BatchWriter writer(out, options);
        writer.Header();
        for (int round = 0; round < kHouseholds / static_cast<int>(kDistinct); ++round) {
            for (std::size_t i = 0; i < kDistinct; ++i) {
                writer.Write(households[i], results[i], Edition1992Batch());
            }
        }
        out.flush();
        bytes = sink.bytes();
    }
    state.SetItemsProcessed(state.iterations() * kHouseholds);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_CalcWriteCsv(benchmark::State& state) {
    WriteRows(state, BatchFormat::kCsv);
}
BENCHMARK(BM_CalcWriteCsv)->Unit(benchmark::kMillisecond);

void BM_CalcWriteJson(benchmark::State& state) {
    WriteRows(state, BatchFormat::kJson);
}
BENCHMARK(BM_CalcWriteJson)->Unit(benchmark::kMillisecond);

// The whole run, CSV in and the figures out, as taxplan-calc does it: with
// CSV or JSON output, and CSV with the marginal rate of the wages (each
// household computed twice).
void RunWhole(benchmark::State& state, const BatchOptions& options,
              const std::string& text = GeneratedBatch()) {
    int refused = 0;
    for (auto _ : state) {
        std::istringstream in(text);
        Discard sink;
        Discard error_sink;
        std::ostream out(&sink);
        std::ostream errors(&error_sink);
        refused = RunBatch(in, out, errors, {&Edition1992Batch(), 1}, options);
    }
    if (refused != 0) state.SkipWithError("the generated batch has refused rows");
    state.SetItemsProcessed(state.iterations() * kHouseholds);
}

void BM_CalcRunBatch(benchmark::State& state) {
    RunWhole(state, BatchOptions{});
}
BENCHMARK(BM_CalcRunBatch)->Unit(benchmark::kMillisecond);

void BM_CalcRunBatchJson(benchmark::State& state) {
    BatchOptions options;
    options.format = BatchFormat::kJson;
    RunWhole(state, options);
}
BENCHMARK(BM_CalcRunBatchJson)->Unit(benchmark::kMillisecond);

void BM_CalcRunBatchMarginal(benchmark::State& state) {
    BatchOptions options;
    options.marginal = "wages_taxpayer";
    RunWhole(state, options);
}
BENCHMARK(BM_CalcRunBatchMarginal)->Unit(benchmark::kMillisecond);

// The same batch with a study's own column at the end, a weight.
const std::string& GeneratedBatchWithWeights() {
    static const std::string text = [] {
        const std::string& plain = GeneratedBatch();
        std::string csv;
        csv.reserve(plain.size() + plain.size() / 8);
        bool header = true;
        for (const char ch : plain) {
            if (ch == '\n') {
                csv += header ? ",weight" : ",1.25";
                header = false;
            }
            csv.push_back(ch);
        }
        return csv;
    }();
    return text;
}

// The whole run with the weight kept: its cost beside BM_CalcRunBatch's.
void BM_CalcRunBatchKeep(benchmark::State& state) {
    BatchOptions options;
    options.keep = {"weight"};
    RunWhole(state, options, GeneratedBatchWithWeights());
}
BENCHMARK(BM_CalcRunBatchKeep)->Unit(benchmark::kMillisecond);

// The whole run with the progress line kept up: its cost beside BM_CalcRunBatch's.
void BM_CalcRunBatchProgress(benchmark::State& state) {
    BatchOptions options;
    options.progress_size = GeneratedBatch().size();
    RunWhole(state, options);
}
BENCHMARK(BM_CalcRunBatchProgress)->Unit(benchmark::kMillisecond);

}  // namespace
