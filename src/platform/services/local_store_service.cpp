/*
 * Runs an offline store whose purchases survive a restart. Initialize matches the game's product
 * definitions against the catalogue and hands the listener a Controller and Extensions; a purchase
 * then goes from the Controller through the queue into the state file and only after that to the
 * listener. A transaction stays in unfinished_ until the listener answers Complete or the game
 * confirms it, and those still held are delivered again at the next successful Initialize.
 * CommitState keeps the file and memory in step. When the state file exists but cannot be read,
 * isStateHeld_ blocks both opening the store and writing.
 */
#include "platform/services/local_store_service.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/state_file.h"

namespace orv {

namespace {
using Json = nlohmann::json;
}

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

// The game's view of the open store. It is shared with the listener and may outlive the service,
// so each call into the service first checks service_, and purchases and confirmations then do
// nothing.
class LocalStoreService::Controller : public StoreController {
 public:
  Controller(LocalStoreService* service, std::vector<Product> products) : service_(service), products_(std::move(products)) {}
  const std::vector<Product>& products() const override { return products_; }
  const Product* WithID(std::string_view id) const override {
    // The pointer returned points into products_, which does not change after construction, so it
    // is valid for as long as the controller lives.
    for (const auto& p : products_)
      if (p.id == id) return &p;
    return nullptr;
  }
  void InitiatePurchase(const Product& product) override {
    if (service_) service_->Purchase(product);
  }
  void ConfirmPendingPurchase(const Product& product) override {
    // Confirms by transaction, not by product: the product passed in must be one that carries the
    // transactionId Deliver put in it.
    if (service_) service_->Confirm(product.transactionId);
  }
  LocalStoreService* service_;  // cleared when the service goes

 private:
  std::vector<Product> products_;
};

class LocalStoreService::Extensions : public StoreExtensions {
 public:
  explicit Extensions(LocalStoreService* service) : service_(service) {}
  std::string platformName() const override {
    if (!service_) return ThisPlatform();
    return service_->settings_.platform.empty() ? ThisPlatform() : service_->settings_.platform;
  }
  // Depends on the platform name in force, not the real machine: settings_.platform set to "iOS"
  // allows restoring on Linux, while "Windows" refuses it on a Mac.
  bool CanRestoreTransactions() const override {
    const std::string name = platformName();
    return name == "iOS" || name == "macOS";
  }
  void RestoreTransactions(std::function<void(bool)> done) override {
    if (!service_) return;
    const bool canRestore = CanRestoreTransactions();
    // Whether the platform can restore is fixed at the request, but reachability is asked when the
    // answer is due. A refused restore is still answered, with false.
    service_->queue_.Enqueue(service_->settings_.delayFrames, [this, canRestore, done = std::move(done)] {
      // Consumables are never restored: a successful restore delivers nothing.
      const bool ok = canRestore && service_ && service_->Reachable();
      if (done) done(ok);
    });
  }
  LocalStoreService* service_;
};

std::string LocalStoreService::ThisPlatform() {
#if defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Linux";
#endif
}

LocalStoreService::LocalStoreService(FileStorage& files, StoreCatalogue catalogue, Log* log)
    : files_(files), catalogue_(std::move(catalogue)), log_(log), queue_("Store", log) {
  LoadState();
}

LocalStoreService::~LocalStoreService() {
  // Queued work captures raw pointers to the service and to Extensions, so it goes first. The game
  // may still hold the two shared objects, and clearing their service_ stops them from calling
  // into a destroyed service.
  queue_.Clear();
  if (controller_) controller_->service_ = nullptr;
  if (extensions_) extensions_->service_ = nullptr;
}

void LocalStoreService::Warn(const std::string& line) const {
  if (log_) log_->Warning("Store: " + line);
}

void LocalStoreService::Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> definitions) {
  // Repeated calls are ignored while the store is opening or open. After a failure controller_ is
  // still null and isInitializing_ is false, so the game may try again.
  if (controller_ || isInitializing_ || !listener) return;
  isInitializing_ = true;
  listener_ = std::move(listener);
  queue_.Enqueue(settings_.delayFrames, [this, definitions = std::move(definitions)] {
    isInitializing_ = false;
    // The reasons have an order: an unreadable state file overrides the failure chosen in the
    // settings, which in turn comes before unreachability, and an empty product list counts last.
    std::optional<InitializationFailureReason> failure = settings_.initFailure;
    if (isStateHeld_) {
      Warn(std::string(StateFile) + " cannot be read; the store stays closed");
      failure = InitializationFailureReason::PurchasingUnavailable;
    }
    if (!failure && !Reachable()) failure = InitializationFailureReason::PurchasingUnavailable;
    std::vector<Product> products;
    const std::string locale = settings_.locale.empty() ? catalogue_.locale : settings_.locale;
    // Runs even when a failure is already known, so the warnings about ids the store does not sell
    // still appear.
    for (const auto& d : definitions) {
      const StoreProductDef* def = catalogue_.Find(d.id);
      // A store drops the ids it does not sell, and those sold as another kind.
      if (!def || def->type != d.type) {
        Warn("the store sells no " + std::string(d.type == ProductType::Consumable ? "consumable " : "") + "\"" +
             d.id + "\"");
        continue;
      }
      products.push_back({def->id, def->storeSpecificId, def->type, def->available, def->title,
                          catalogue_.PriceText(*def, locale), ""});
    }
    if (!failure && products.empty()) failure = InitializationFailureReason::NoProductsAvailable;
    if (failure) {
      listener_->OnInitializeFailed(*failure);
      return;
    }
    // Must be set before the held transactions are delivered, because Deliver returns at once
    // without a controller.
    controller_ = std::make_shared<Controller>(this, std::move(products));
    extensions_ = std::make_shared<Extensions>(this);
    listener_->OnInitialized(controller_, extensions_);
    // What earlier runs left unanswered arrives now, oldest first.
    const auto held = unfinished_;
    // Walks a copy: a listener that answers Complete makes Confirm replace unfinished_ during the
    // loop.
    for (const auto& t : held) Deliver(t);
  });
}

void LocalStoreService::Deliver(const StoreTransaction& t) {
  if (!controller_ || !listener_) return;
  const Product* known = controller_->WithID(t.productId);
  // A held purchase is delivered even if its product is no longer among those offered. The game
  // then gets a consumable marked unavailable, with the product id also used as the store's id.
  Product product = known ? *known : Product{t.productId, t.productId, ProductType::Consumable, false, "", "", ""};
  product.transactionId = t.transactionId;
  // Any other answer leaves the transaction in unfinished_ until the game calls
  // ConfirmPendingPurchase.
  if (listener_->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Confirm(t.transactionId);
}

void LocalStoreService::Confirm(const std::string& transactionId) {
  // Edits a copy so that unfinished_ changes only if CommitState succeeds. An id that is unknown
  // or already confirmed changes nothing and writes nothing.
  auto next = unfinished_;
  const auto it = std::find_if(next.begin(), next.end(), [&](const auto& t) { return t.transactionId == transactionId; });
  if (it == next.end()) return;
  next.erase(it);
  // Not forgotten when the write fails: delivering it again beats losing a purchase the player paid for.
  if (!CommitState(std::move(next), nextTransaction_)) Warn("transaction " + transactionId + " stays held");
}

void LocalStoreService::Purchase(const Product& asked) {
  // Copied because the queued work runs after this call returns, when the caller's product may be
  // gone.
  const Product product = asked;
  auto fail = [this](const Product& p, PurchaseFailureReason reason) {
    Warn("purchase of \"" + p.id + "\" failed: " + ToString(reason));
    if (listener_) listener_->OnPurchaseFailed(p, reason);
  };
  if (isPurchasing_) {
    // Even an immediate refusal goes through the queue, so the listener is not called from inside
    // InitiatePurchase.
    queue_.Enqueue(0, [fail, product] { fail(product, PurchaseFailureReason::ExistingPurchasePending); });
    return;
  }
  isPurchasing_ = true;
  queue_.Enqueue(settings_.delayFrames, [this, fail, product] {
    // Cleared before any outcome is reported, so the listener can start another purchase from its
    // callback.
    isPurchasing_ = false;
    const StoreProductDef* def = catalogue_.Find(product.id);
    if (!Reachable()) return fail(product, PurchaseFailureReason::PurchasingUnavailable);
    // Checked when the purchase completes, not when it is asked. The product must be available in
    // the catalogue and also among those offered at Initialize.
    if (!def || !def->available || !controller_ || !controller_->WithID(product.id))
      return fail(product, PurchaseFailureReason::ProductUnavailable);
    if (settings_.purchase == LocalStoreSettings::Outcome::Fail) return fail(product, settings_.failure);
    // With nextTransaction_ at 7 the id is "local-7", and 8 is saved in the same write as the
    // transaction, so a restart does not give out 7 again.
    const StoreTransaction t{"local-" + std::to_string(nextTransaction_), product.id};
    auto next = unfinished_;
    next.push_back(t);
    // The store keeps the purchase before the game hears of it; a store that cannot keep it takes no money.
    if (!CommitState(std::move(next), nextTransaction_ + 1)) return fail(product, PurchaseFailureReason::Unknown);
    // A pending payment is already stored but the listener is not told. As an unfinished
    // transaction it is delivered when a later run opens the store.
    if (settings_.purchase == LocalStoreSettings::Outcome::Pending) {
      if (log_) log_->Info("Store: the payment for \"" + product.id + "\" awaits approval (" + t.transactionId + ")");
      return;
    }
    Deliver(t);
  });
}

// Replaces the whole state: the file is written first, and memory follows only on success. On
// false, unfinished_ and nextTransaction_ are as they were, so callers can report the failure
// without undoing anything.
bool LocalStoreService::CommitState(std::vector<StoreTransaction> unfinished, long long nextTransaction) {
  if (isStateHeld_) return false;
  Json list = Json::array();
  for (const auto& t : unfinished) list.push_back({{"transactionId", t.transactionId}, {"productId", t.productId}});
  const Json state = {{"nextTransaction", nextTransaction}, {"unfinished", list}};
  if (auto written = files_.WriteAllText(StateFile, state.dump(2)); !written) {
    Warn(written.error());
    return false;
  }
  unfinished_ = std::move(unfinished);
  nextTransaction_ = nextTransaction;
  return true;
}

namespace {

// After the state was lost, new transaction numbers must never repeat one an earlier run gave out (the
// game keeps the ids it has paid, and would pay a reused one nothing). Above every number the old
// text still shows, and above the clock's seconds, which no count of purchases reaches.
long long ResumedNumbering(std::string_view oldText) {
  // Collects each run of digits as a number. For "local-12" run goes 1, then 12, and the next
  // character that is no digit resets it; highest is then 12, and the result is 13 or the clock's
  // seconds, whichever is larger.
  long long highest = 0, run = 0;
  for (char c : oldText) {
    // The limit keeps run from overflowing: below 100000000000000, one more digit gives at most
    // 999999999999999, which fits a long long.
    if (c >= '0' && c <= '9' && run < 100000000000000LL) {
      run = run * 10 + (c - '0');
      highest = std::max(highest, run);
    } else {
      run = 0;
    }
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
  return std::max<long long>({highest + 1, seconds, 1});
}

}  // namespace

// Called once, from the constructor. It ends with the saved state taken over, with no held
// purchases, or with isStateHeld_ set for the rest of the run.
void LocalStoreService::LoadState() {
  StateFileRead read = ReadStateFile(files_, StateFile);
  switch (read.kind) {
    case StateFileRead::Kind::Missing: return;
    case StateFileRead::Kind::Held:
      // It may hold a purchase paid for and not yet delivered: the store stays shut rather than start
      // from nothing and overwrite it; the purchase arrives once the file can be read again.
      isStateHeld_ = true;
      if (log_) log_->Error("Store: " + read.message + "; the store stays closed");
      return;
    case StateFileRead::Kind::KeptAside:
      // The old text is not at hand here, so the clock's seconds alone set the next number.
      nextTransaction_ = ResumedNumbering("");
      Warn(read.message + "; starting with no held purchases");
      return;
    case StateFileRead::Kind::Read: break;
  }
  const std::string text = ToText(read.bytes);
  std::string problem;
  std::vector<StoreTransaction> unfinished;
  long long next = 1;
  // With exceptions turned off, text that is not JSON gives a discarded value. That is no object,
  // so it fails the same check as JSON of the wrong shape.
  const Json root = Json::parse(text, nullptr, false);
  const auto n = root.is_object() ? root.find("nextTransaction") : root.end();
  const auto u = root.is_object() ? root.find("unfinished") : root.end();
  // The is_object test comes first, so n and u are read only when they belong to an object. A
  // nextTransaction of 1 passes; 0 is refused, and so is 3.0, which is stored as a floating-point
  // number.
  if (!root.is_object() || n == root.end() || !n->is_number_integer() || n->get<long long>() < 1 ||
      u == root.end() || !u->is_array()) {
    problem = "expected {\"nextTransaction\": whole number, \"unfinished\": [...]}";
  } else {
    next = n->get<long long>();
    for (const auto& t : *u) {
      const auto id = t.is_object() ? t.find("transactionId") : t.end();
      const auto product = t.is_object() ? t.find("productId") : t.end();
      if (id == t.end() || !id->is_string() || product == t.end() || !product->is_string()) {
        // One malformed entry rejects the whole file. Entries read so far sit in the local list,
        // so none of them reaches unfinished_.
        problem = "unfinished: expected {\"transactionId\": text, \"productId\": text}";
        break;
      }
      unfinished.push_back({id->get<std::string>(), product->get<std::string>()});
    }
  }
  if (problem.empty()) {
    unfinished_ = std::move(unfinished);
    nextTransaction_ = next;
    return;
  }
  const std::string kept = KeepStateAside(files_, StateFile, problem);
  if (files_.IsPresent(StateFile)) {
    isStateHeld_ = true;  // not even moved aside: writing would replace it
    if (log_) log_->Error("Store: " + kept + "; the store stays closed");
    return;
  }
  // Passes on the rejected text so its numbers still count: if it shows 900, numbering resumes at
  // 901 or higher.
  nextTransaction_ = ResumedNumbering(text);
  Warn(kept + "; starting with no held purchases");
}

}  // namespace orv
