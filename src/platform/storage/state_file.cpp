#include "platform/storage/state_file.h"

#include "platform/storage/file_storage.h"

namespace orv {

StateFileRead ReadStateFile(FileStorage& files, std::string_view name) {
  StateFileRead out;
  if (!files.IsPresent(name)) return out;
  auto bytes = files.ReadAllBytes(name);
  if (bytes) {
    out.kind = StateFileRead::Kind::Read;
    out.bytes = std::move(bytes).value();
    return out;
  }
  if (files.Exists(name)) {
    // A regular file that will not open is someone else's problem to mend (its permissions, the disk);
    // moving or replacing it would lose what it holds for good.
    out.kind = StateFileRead::Kind::Held;
    out.message = bytes.error() + "; it is left as it is and nothing is written over it until it can be read";
    return out;
  }
  auto aside = files.KeepAside(name);
  out.kind = aside ? StateFileRead::Kind::KeptAside : StateFileRead::Kind::Held;
  out.message = std::string(name) + ": not a file; " +
                (aside ? "kept as " + aside.value() : aside.error() + "; nothing is written over it");
  return out;
}

std::string KeepStateAside(FileStorage& files, std::string_view name, const std::string& problem) {
  auto aside = files.KeepAside(name);
  return std::string(name) + ": " + problem + (aside ? "; kept as " + aside.value() : "; " + aside.error());
}

}  // namespace orv
