// Reads what `tmux capture-pane -e -p -N` prints for a pane (text with the
// SGR sequences and character set shifts the pane's cells carry) and writes
// the rows as a person sees them, so the end-to-end tests can check the
// screen after the terminal layer turned it into terminal output:
//
//   pane_cells attrs [--bold-bright] < capture
//   pane_cells text < capture
//
// attrs: for each row, the PC attribute byte of every cell as two hex digits,
// the way taxplan-replay --attrs writes the module's screen (background in
// the high digit, text colour in the low one, 0x80 for blinking).
// text: each row's characters, those drawn from the alternate (line-drawing)
// character set shown as the glyphs the terminal draws for them.
//
// The terminal's colours are read back as ANSI numbers (0-7 from 30-37/40-47,
// 8-15 from 90-97/100-107 or 38;5;N/48;5;N) and ANSI blue and red are swapped
// back into the PC's order. --bold-bright reads a terminal of eight colours:
// bold makes a text colour bright, and a bright code is a fault there. Without
// it, bold is a fault. A cell whose look no PC colour gives (a fault, the
// terminal's default colours, a palette colour above 15) shows as "??".
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// ANSI colour number to the PC palette's: the PC counts blue as 1 and red as 4.
constexpr std::array<int, 8> kPcColour = {0, 4, 2, 6, 1, 5, 3, 7};

struct Look {
    int foreground = -1;  // ANSI 0-15; -1 the terminal's default
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool other = false;  // reverse, underline, dim, italic: nothing the module asks for
};

// The glyphs a terminal draws for the alternate character set's letters.
struct LineLetter {
    char letter;
    const char* glyph;
};
constexpr LineLetter kLineLetters[] = {
    {'l', "┌"}, {'k', "┐"}, {'m', "└"}, {'j', "┘"}, {'q', "─"}, {'x', "│"}, {'t', "├"},
    {'u', "┤"}, {'v', "┴"}, {'w', "┬"}, {'n', "┼"}, {'a', "▒"}, {'0', "█"}, {'f', "°"},
    {'g', "±"}, {'z', "≥"}, {'y', "≤"}, {'{', "π"}, {'}', "£"}, {'~', "·"}, {'`', "◆"},
    {'-', "↑"}, {'.', "↓"}, {'+', "→"}, {',', "←"},
};

std::string LineGlyph(char letter) {
    for (const LineLetter& line : kLineLetters) {
        if (line.letter == letter) return line.glyph;
    }
    return std::string(1, letter);
}

// Applies one SGR sequence's parameters ("30;46", "38;5;11", "" for reset).
void ApplySgr(const std::string& params, Look& look) {
    std::vector<int> values;
    int value = 0;
    bool any = false;
    for (char ch : params + ";") {
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            any = true;
        } else {
            values.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int code = values[i];
        if (code == 0) {
            look = Look{};
        } else if (code == 1) {
            look.bold = true;
        } else if (code == 5) {
            look.blink = true;
        } else if (code == 22) {
            look.bold = false;
        } else if (code == 25) {
            look.blink = false;
        } else if (code >= 30 && code <= 37) {
            look.foreground = code - 30;
        } else if (code >= 90 && code <= 97) {
            look.foreground = code - 90 + 8;
        } else if (code >= 40 && code <= 47) {
            look.background = code - 40;
        } else if (code >= 100 && code <= 107) {
            look.background = code - 100 + 8;
        } else if (code == 39) {
            look.foreground = -1;
        } else if (code == 49) {
            look.background = -1;
        } else if ((code == 38 || code == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            (code == 38 ? look.foreground : look.background) = values[i + 2];
            i += 2;
        } else {
            look.other = true;
        }
    }
}

std::string AttrText(const Look& look, bool bold_bright) {
    if (look.other || look.foreground < 0 || look.background < 0 || look.foreground > 15 ||
        look.background > 7) {
        return "??";
    }
    int foreground = kPcColour[look.foreground & 7];
    if (bold_bright) {
        if (look.foreground > 7) return "??";
        if (look.bold) foreground += 8;
    } else {
        if (look.bold) return "??";
        if (look.foreground > 7) foreground += 8;
    }
    const int attr = (look.blink ? 0x80 : 0) | kPcColour[look.background] << 4 | foreground;
    char text[3];
    std::snprintf(text, sizeof text, "%02X", attr);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "attrs" && args[0] != "text")) {
        std::cerr << "usage: pane_cells attrs [--bold-bright] | text  < capture\n";
        return 2;
    }
    const bool text = args[0] == "text";
    const bool bold_bright = args.size() > 1 && args[1] == "--bold-bright";
    Look look;  // tmux writes only the changes, from row to row too
    bool line_set = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string row;
        for (std::size_t i = 0; i < line.size();) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if (byte == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
                std::size_t end = i + 2;
                while (end < line.size() && (line[end] < 0x40 || line[end] > 0x7E)) ++end;
                if (end < line.size() && line[end] == 'm') {
                    ApplySgr(line.substr(i + 2, end - i - 2), look);
                }
                i = end + 1;
                continue;
            }
            if (byte == 0x0E || byte == 0x0F) {
                // Shift out, shift in: into and out of the line-drawing set.
                line_set = byte == 0x0E;
                ++i;
                continue;
            }
            if (byte < 0x20) {
                row += "^";  // a control character in a cell: garbage on the screen
                ++i;
                continue;
            }
            // One cell per character: the continuation bytes of UTF-8 go with it.
            const std::size_t start = i++;
            while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
            if (!text) {
                row += AttrText(look, bold_bright);
            } else if (line_set && i - start == 1) {
                row += LineGlyph(line[start]);
            } else {
                row += line.substr(start, i - start);
            }
        }
        std::cout << row << '\n';
    }
    return 0;
}
