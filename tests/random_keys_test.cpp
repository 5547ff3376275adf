// Whatever is typed, the program never fails: random key sequences through
// the menu, the item list and every prompt end only by MAIN or by running out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "console/script_console.h"
#include "shell/module.h"
#include "shell/program.h"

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
        Key::Char('e'),
        Key::Char('w'),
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
        Key::Extended(ScanCode::Left),
        Key::Extended(ScanCode::Del),
    };
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, kPool.size() - 1);
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i) keys.push_back(kPool[pick(generator)]);
    return keys;
}

TEST(RandomKeysTest, NoKeySequenceEndsInAFailure) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
            // MAIN ends a run early; the keys left over go to a fresh module,
            // so every sequence is typed to its end.
            ScriptConsole console(RandomKeys(seed, 600));
            bool waiting = false;
            while (!waiting) {
                Module module(console, *edition, DriveMap::None());
                try {
                    const ProgramEnd end = RunProgram(module);
                    ASSERT_FALSE(end.failure.has_value())
                        << "seed " << seed << " ended in failure " << *end.failure;
                } catch (const ScriptExhausted&) {
                    waiting = true;
                }
            }
        }
    }
}

}  // namespace
}  // namespace taxplan
