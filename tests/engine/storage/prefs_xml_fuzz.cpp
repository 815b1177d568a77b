// libFuzzer target: any bytes read as a settings file either fail cleanly or give values that
// write out and read back again.
#include <cstdint>
#include <cstdlib>

#include "engine/storage/prefs_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<bw::PrefMap> values = bw::readPrefsXml(bytes)) {
    std::optional<bw::PrefMap> again = bw::readPrefsXml(bw::writePrefsXml(*values));
    if (!again || again->size() != values->size()) std::abort();
  }
  return 0;
}
