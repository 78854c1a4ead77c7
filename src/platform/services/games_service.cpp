/*
 * Turns a GamesStatus into lower-case words; a value matching no enumerator falls past the switch
 * and gives "unknown".
 */
#include "platform/services/games_service.h"

namespace orv {

const char* ToString(GamesStatus status) {
  switch (status) {
    case GamesStatus::Success: return "success";
    case GamesStatus::NotSignedIn: return "not signed in";
    case GamesStatus::Offline: return "offline";
    case GamesStatus::BadInput: return "bad input";
    case GamesStatus::InternalError: return "internal error";
  }
  return "unknown";
}

}  // namespace orv
