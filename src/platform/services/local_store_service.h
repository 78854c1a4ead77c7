// LocalStoreService: the in-app purchase store that works offline on any machine. Products and prices
// come from the store's catalogue (assets/settings/store.json); initialisation and purchases answer a
// set number of frames later, at the end of a frame. Every paid purchase is written to
// "store/state.json" under the data directory before the game hears of it and stays there until the
// game answers it as complete, so a purchase left pending, or lost to a crash, is delivered again after
// the next initialisation. Owned by StoreSystem; the FileStorage and Log must outlive it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/completion_queue.h"
#include "platform/services/store_catalogue.h"
#include "platform/services/store_service.h"

namespace orv {

class FileStorage;
class Log;

// How the local store behaves; scenarios and the command line change it (ConfigureStore).
struct LocalStoreSettings {
  enum class Outcome { Succeed, Fail, Pending };
  int delayFrames = 5;  // frames between a request and its answer
  std::optional<InitializationFailureReason> initFailure;  // set: every initialisation fails so
  Outcome purchase = Outcome::Succeed;  // Pending: the payment awaits approval until the next start
  PurchaseFailureReason failure = PurchaseFailureReason::UserCancelled;  // the reason when Fail
  std::string locale;    // the locale of the price texts; empty: the catalogue's
  std::string platform;  // what StoreExtensions::platformName answers; empty: this machine's
};

// A purchase the store holds until the game answers it as complete.
struct StoreTransaction {
  std::string transactionId;
  std::string productId;
};

class LocalStoreService : public StoreService {
 public:
  static constexpr const char* StateFile = "store/state.json";

  // Reads the transactions left by earlier runs. A state file whose text is damaged (or a folder in its
  // place) is moved to "store/state.json.unreadable" with a warning; the store starts holding none
  // and numbers its transactions above any it can have given out before. A file that will not open
  // (permissions) is left as it is and the store stays closed for the run, so a held purchase is
  // never overwritten.
  LocalStoreService(FileStorage& files, StoreCatalogue catalogue, Log* log = nullptr);
  ~LocalStoreService() override;

  // StoreService.
  void Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> products) override;
  bool IsInitialized() const override { return controller_ != nullptr; }

  // End of a frame: the answers that are due, in the order asked.
  void DeliverDue() override { queue_.DeliverDue(); }
  size_t pendingCount() const { return queue_.size(); }

  LocalStoreSettings& settings() { return settings_; }
  const StoreCatalogue& catalogue() const { return catalogue_; }
  // The transactions the store holds, oldest first.
  const std::vector<StoreTransaction>& unfinished() const { return unfinished_; }
  // Asked when an answer is due; without one the network counts as reachable.
  void SetReachability(std::function<bool()> isReachable) { isReachable_ = std::move(isReachable); }
  // The name of the machine's platform ("Linux", "Windows", "macOS").
  static std::string ThisPlatform();

 private:
  class Controller;
  class Extensions;
  friend class Controller;

  bool Reachable() const { return !isReachable_ || isReachable_(); }
  void Purchase(const Product& product);
  void Confirm(const std::string& transactionId);
  // Delivers one held transaction; forgets it when the listener answers Complete.
  void Deliver(const StoreTransaction& t);
  void LoadState();
  // Writes `unfinished` (and the next number); only on success it becomes current.
  bool CommitState(std::vector<StoreTransaction> unfinished, long long nextTransaction);
  void Warn(const std::string& line) const;

  FileStorage& files_;
  StoreCatalogue catalogue_;
  Log* log_;
  CompletionQueue queue_;
  LocalStoreSettings settings_;
  std::shared_ptr<StoreListener> listener_;
  std::shared_ptr<Controller> controller_;
  std::shared_ptr<Extensions> extensions_;
  bool isInitializing_ = false;
  bool isPurchasing_ = false;
  bool isStateHeld_ = false;  // the state file exists and cannot be read: nothing is written
  std::vector<StoreTransaction> unfinished_;
  long long nextTransaction_ = 1;
  std::function<bool()> isReachable_;
};

}  // namespace orv
