// The configuration file reader on any bytes: it never fails, never reads
// more than six fields, and a field is never longer than the text it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "module/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool whole_file : {true, false}) {
        const taxplan::ConfigFields read = taxplan::ParseConfigFields(text, whole_file);
        if (read.fields.size() > 6) std::abort();
        if (read.complete != (read.fields.size() == 6)) std::abort();
        std::size_t total = 0;
        for (const auto& field : read.fields) total += field.size();
        if (total > size) std::abort();
    }
    // Only the start of a file is ever read: what a whole file yields from its
    // start, its start read alone yields too, field for field.
    const auto whole = taxplan::ParseConfigFields(text, true);
    const auto start = taxplan::ParseConfigFields(text, false);
    if (start.fields.size() > whole.fields.size()) std::abort();
    for (std::size_t i = 0; i < start.fields.size(); ++i) {
        if (start.fields[i] != whole.fields[i]) std::abort();
    }
    return 0;
}
