// The settings reader on any text: it takes it or says why not, and settings it takes are written
// into a text it reads back to the same settings, written again the same.

#include "fuzz.h"
#include "kept/settings.h"
#include "kept/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settings settings, again;
    std::string why;
    if (!parse_settings(input_text(data, size), settings, why)) {
        must(!why.empty(), "refused settings say why");
        return 0;
    }
    std::string text = settings_text(settings);
    must(parse_settings(text, again, why), "settings read are written readable");
    must(again == settings, "settings read are written back the same");
    must(settings_text(again) == text, "settings read back are written the same");
    return 0;
}
