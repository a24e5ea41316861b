// Executing a Phone.cfg: the file read from the folder and every line run against a target that
// behaves as the main window does.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "support/recording_command_target.h"
#include "workspace/settings_file.h"

using namespace abonix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratchFile("Phone.cfg", data, size);
  fuzz::QuietMessenger messenger;
  test::RecordingCommandTarget target;
  LoadSettingsLogged(fuzz::ScratchFolder(), target, messenger);
  return 0;
}
