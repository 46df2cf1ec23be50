// The records reader on any text: it takes it or says why not, and records it takes are written
// into a text it reads back to the same records, bit for bit.

#include "fuzz.h"
#include "kept/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Records records, again;
    std::string why;
    if (!parse_records(input_text(data, size), records, why)) {
        must(!why.empty(), "refused records say why");
        return 0;
    }
    std::string text = records_text(records);
    must(parse_records(text, again, why), "records read are written readable");
    must(records_text(again) == text, "records read are written back the same");
    return 0;
}
