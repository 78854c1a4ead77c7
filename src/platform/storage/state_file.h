// ReadStateFile: how a service reads the one file it keeps its state in, so that no state file is
// ever replaced blindly. A file that cannot be read is either held (left exactly as it is, and the
// service writes nothing over it this run) or, when what stands there is no file at all (a folder),
// moved aside; the caller reports the answer's `message` as one line.
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/bytes.h"

namespace orv {

class FileStorage;

struct StateFileRead {
  enum class Kind {
    Missing,    // nothing there: start empty
    Read,       // `bytes` hold the file; the caller parses them (and calls KeepStateAside if it cannot)
    Held,       // a file we may not read (permissions, an I/O error): leave it, write nothing over it
    KeptAside,  // something that is not a file stood there; moved aside, start empty
  };
  Kind kind = Kind::Missing;
  Bytes bytes;
  std::string message;  // for Held and KeptAside: what happened, naming the file
};

StateFileRead ReadStateFile(FileStorage& files, std::string_view name);

// For a state file whose content the caller could not take: moves it aside and answers the line to
// log ("<name>: <problem>; kept as <name>.unreadable"); when even that fails the answer says so.
std::string KeepStateAside(FileStorage& files, std::string_view name, const std::string& problem);

}  // namespace orv
