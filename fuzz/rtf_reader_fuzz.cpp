// Arbitrary bytes as a letter template: reading must never fail, and what the
// writer makes of the model must read back as the same model.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/letters/RtfDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RtfDocument first = ReadRtf(bytes);
  const RtfDocument again = ReadRtf(WriteRtf(first));
  if (!(again == first)) __builtin_trap();
  return 0;
}
