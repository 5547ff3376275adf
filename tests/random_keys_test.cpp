// Whatever is typed, the program behaves: random key sequences through the
// menu, every command, the item list and every prompt, in both editions. Each
// run checks, at every key the program waits for, that
// * the program never fails and never spins without waiting for a key (it
//   polls, beeps or pauses no more than a bound between two keys),
// * every figure of the F3 summary and of the ITAX report is the figure the
//   computation holds (never wrapped, never garbled),
// * the values entered change only when a field is completed (with Enter, or
//   with Esc, which enters 0 in an amount field).
// CI types a bounded slice; TAXPLAN_RANDOM_KEYS_SEEDS=N types N sequences a
// run (the README's reliability section gives the long run).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/script_console.h"
#include "engine/items.h"
#include "main/program.h"
#include "module/module.h"
#include "support/screen_test_support.h"
#include "text/catalogue.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

std::vector<Key> RandomKeys(unsigned seed, int count) {
    static const std::vector<Key> kPool = {
        Key::Char(13),
        Key::Char(13),
        Key::Char(13),
        Key::Char(27),
        Key::Char(8),
        Key::Char(' '),
        Key::Char('+'),
        Key::Char('-'),
        Key::Char('.'),
        Key::Char('E'),
        Key::Char('D'),
        Key::Char('y'),
        Key::Char('n'),
        Key::Char('Y'),
        Key::Char('N'),
        Key::Char('0'),
        Key::Char('1'),
        Key::Char('2'),
        Key::Char('3'),
        Key::Char('5'),
        Key::Char('7'),
        Key::Char('8'),
        Key::Char('9'),
        Key::Char('9'),
        Key::Char('9'),
        Key::Char('e'),
        Key::Char('w'),
        // The commands by their letters (MAIN ends a run and a fresh one starts).
        Key::Char('i'),
        Key::Char('c'),
        Key::Char('h'),
        Key::Char('m'),
        Key::Char(0),
        Key::Char(255),
        Key::Char('"'),
        Key::Char('_'),
        Key::Char(9),
        Key::Extended(ScanCode::Up),
        Key::Extended(ScanCode::Down),
        Key::Extended(ScanCode::PgUp),
        Key::Extended(ScanCode::PgDn),
        Key::Extended(ScanCode::Home),
        Key::Extended(ScanCode::End),
        Key::Extended(ScanCode::F1),
        Key::Extended(ScanCode::F3),
        Key::Extended(ScanCode::F3),
        Key::Extended(ScanCode::Left),
        Key::Extended(ScanCode::Del),
    };
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, kPool.size() - 1);
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i) keys.push_back(kPool[pick(generator)]);
    return keys;
}

// The code of every item the user enters, in code order.
std::vector<ItemCode> EnteredItems() {
    std::vector<ItemCode> codes;
    for (const ItemRow& row : Items()) {
        if (IsInput(row)) codes.push_back(row.code);
    }
    return codes;
}

std::string TextAt(const Screen& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= 80; ++c) {
        text.push_back(static_cast<char>(screen.At(row, c).ch));
    }
    return text;
}

// A figure as the screens write it: blanks around, digits grouped by commas,
// a leading minus, and "%" in front of one too wide for its field; it ends
// where the frame or other text begins. Nothing when there is no such figure.
std::optional<std::int64_t> Figure(std::string text) {
    text = text.substr(0, text.find_first_not_of(" 0123456789,-%"));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text[0] == '%') text.erase(0, 1);
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    }
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::int64_t value = 0;
    int since_comma = 0;
    bool comma_seen = false;
    for (const char ch : text) {
        if (ch == ',') {
            if (since_comma == 0 || (comma_seen && since_comma != 3)) return std::nullopt;
            comma_seen = true;
            since_comma = 0;
        } else if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            ++since_comma;
        } else {
            return std::nullopt;
        }
    }
    if (comma_seen && since_comma != 3) return std::nullopt;
    return negative ? -value : value;
}

// Thrown when the program keeps polling, beeping or pausing without ever
// waiting for a key: a loop that no key can end.
struct Runaway {};

// The scripted console that counts what the program does between two waits
// for a key.
class WatchedConsole : public ScriptConsole {
public:
    using ScriptConsole::ScriptConsole;
    std::optional<Key> PollKey() override {
        Step();
        return ScriptConsole::PollKey();
    }
    Key WaitKey() override {
        steps_ = 0;
        return ScriptConsole::WaitKey();
    }
    void Beep(int frequency, int ticks) override {
        Step();
        ScriptConsole::Beep(frequency, ticks);
    }
    void Pause(int seconds) override {
        Step();
        ScriptConsole::Pause(seconds);
    }

private:
    static constexpr int kMostStepsBetweenKeys = 10000;
    void Step() {
        if (++steps_ > kMostStepsBetweenKeys) throw Runaway{};
    }
    int steps_ = 0;
};

// Checks one module through a whole run, at every key it waits for.
class Watch {
public:
    Watch(ScriptConsole& console, const std::vector<Key>& keys) : console_(console), keys_(keys) {}

    void Follow(Module& module) {
        module_ = &module;
        entered_.reset();
    }

    // Whatever went wrong, for the failure message; empty while all is well.
    const std::string& problem() const { return problem_; }

    void OnWait(const Screen& screen) {
        if (module_ == nullptr || !problem_.empty()) return;
        CheckEnteredValues();
        CheckSummary(screen);
        CheckReport(screen);
    }

private:
    // The key the program has just handled, if any.
    std::optional<Key> LastKey() const {
        const std::size_t taken = keys_.size() - console_.KeysLeft();
        if (taken == 0) return std::nullopt;
        return keys_[taken - 1];
    }

    void Fail(const std::string& what) {
        if (problem_.empty()) {
            problem_ =
                what + " (after key " + std::to_string(keys_.size() - console_.KeysLeft()) + ")";
        }
    }

    void CheckEnteredValues() {
        std::vector<Amount> now;
        for (const ItemCode code : entered_items_) now.push_back(module_->store.Item(code));
        const std::optional<Key> key = LastKey();
        // Enter completes a field; Esc in an amount field completes it too, with 0.
        const bool completes = key && (key->IsChar(KeyCode::Enter) || key->IsChar(KeyCode::Esc));
        // F3 computes, and the computation rewrites a few input cells: tax
        // paid in turns negative, the rental loss, the IRA deduction and the
        // Keogh answer are brought within their rules. Nothing else changes.
        const bool computes = key && key->IsExtended(ScanCode::F3);
        auto rewritten_by_computation = [](ItemCode code, Amount before, Amount after) {
            if (code == 119 || code == 120) return after == -before;
            return code == 15 || code == 19 || code == 47;
        };
        if (entered_ && now != *entered_ && !completes) {
            std::string changed;
            for (std::size_t i = 0; i < now.size(); ++i) {
                const ItemCode code = entered_items_[i];
                if (now[i] != (*entered_)[i] &&
                    !(computes && rewritten_by_computation(code, (*entered_)[i], now[i]))) {
                    changed += " " + std::to_string(code) + ": " + std::to_string((*entered_)[i]) +
                               " -> " + std::to_string(now[i]);
                }
            }
            if (!changed.empty())
                Fail("entered values changed without a field being completed under " +
                     std::string(testing::CommandCode(module_->menu.CurrentCommand)) + ", key " +
                     (key ? std::to_string(key->code) + (key->extended ? " (extended)" : "") : "") +
                     ":" + changed);
        }
        entered_ = now;
    }

    void CheckSummary(const Screen& screen) {
        if (TextAt(screen, 10, 35, 23) != "TOTAL INCOME:          ") return;
        const IncomeTaxResult& r = module_->income_tax;
        const std::int64_t exemptions = std::int64_t{module_->store.Item(4)} - r.ExemptionPhaseOut;
        const std::int64_t expected[] = {
            r.TotalIncome,
            -std::int64_t{r.TotalAdjustments},
            r.Agi,
            -std::int64_t{r.DeductionTaken},
            -exemptions,
            r.TaxableIncome,
            r.RegularTax,
            -std::int64_t{r.Credits},
            std::int64_t{r.SelfEmploymentTax} + r.OtherTaxes + r.MinimumTax,
            r.NetTaxLiability,
        };
        for (int i = 0; i < 10; ++i) {
            const std::string shown = TextAt(screen, 10 + i, 58, 23);
            const auto figure = Figure(shown);
            if (figure != expected[i]) {
                Fail("summary row " + std::to_string(10 + i) + " shows '" + shown + "' for " +
                     std::to_string(expected[i]));
            }
        }
    }

    // The report's item lines: each label with its value beside it, on the
    // viewer's rows 9-21; every value shown is the cell of its item.
    void CheckReport(const Screen& screen) {
        if (module_->menu.CurrentCommand != Command::kItax) return;
        for (int row = 9; row <= 21; ++row) {
            const std::string label = TextAt(screen, row, 20, 28);
            for (std::size_t entry = TextEntry::kReportFirst; entry < TextTable().size(); ++entry) {
                const std::string& line = TextTable()[entry];
                if (!IsInputLine(line) && !IsComputedLine(line)) continue;
                std::string expected_label = LineLabel(line).substr(0, 28);
                expected_label.resize(28, ' ');
                const int code = LineCode(line);
                if (expected_label != label || code < 1 || code > ItemStore::kLastCode) continue;
                const std::string shown = TextAt(screen, row, 48, 15);
                const auto figure = Figure(shown);
                const Amount held = module_->store.Item(code);
                if (figure != held) {
                    Fail("report row " + std::to_string(row) + " '" + label + "' shows '" + shown +
                         "' for " + std::to_string(held));
                }
                break;
            }
        }
    }

    ScriptConsole& console_;
    const std::vector<Key>& keys_;
    Module* module_ = nullptr;
    const std::vector<ItemCode> entered_items_ = EnteredItems();
    std::optional<std::vector<Amount>> entered_;
    std::string problem_;
};

int SeedsPerRun() {
    const char* wanted = std::getenv("TAXPLAN_RANDOM_KEYS_SEEDS");
    const int seeds = wanted != nullptr ? std::atoi(wanted) : 0;
    return seeds > 0 ? seeds : 300;
}

TEST(RandomKeysTest, EveryKeySequenceKeepsTheProgramSoundAndItsFiguresTrue) {
    const unsigned last = static_cast<unsigned>(SeedsPerRun());
    for (unsigned seed = 1; seed <= last; ++seed) {
        for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
            // MAIN ends a run early; the keys left over go to a fresh module,
            // so every sequence is typed to its end.
            const std::vector<Key> keys = RandomKeys(seed, 600);
            WatchedConsole console(keys);
            Watch watch(console, keys);
            console.on_wait = [&watch](const Screen& screen) { watch.OnWait(screen); };
            bool waiting = false;
            while (!waiting) {
                Module module(console, *edition, DriveMap::None());
                watch.Follow(module);
                try {
                    const ProgramEnd end = RunProgram(module);
                    ASSERT_TRUE(end.has_value())
                        << "seed " << seed << " ended in failure " << end.error();
                } catch (const ScriptExhausted&) {
                    waiting = true;
                } catch (const Runaway&) {
                    FAIL() << "seed " << seed << ", " << edition->tax_year
                           << ": the program runs on without waiting for a key";
                }
                ASSERT_EQ(watch.problem(), "") << "seed " << seed << ", " << edition->tax_year;
            }
        }
    }
}

}  // namespace
}  // namespace taxplan
