// The local store: initialisation from its catalogue (prices per locale, unknown ids dropped, the ways
// it fails), purchases that are paid, fail with a reason or wait for approval, and the transactions it
// holds in its state file until the game answers them as complete — delivered again at the next start.
#include "platform/services/local_store_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/store_system.h"
#include "platform/storage/file_storage.h"
#include "services_fixture.h"
#include "support/engine_fixture.h"

namespace orv::test {
namespace {

// The three products differ on purpose. shield_8 has its own store identifier and a German price,
// heart_8 has neither and falls back on its id and the US price, and gold is listed but not
// available, so buying it fails.
constexpr const char* kCatalogue = R"({"locale": "en-US", "products": [
  {"id": "shield_8", "storeSpecificId": "store.shield_8", "title": "8 Shields", "prices": {"en-US": "$0.99", "de-DE": "0,99 €"}},
  {"id": "heart_8", "title": "8 Hearts", "prices": {"en-US": "$0.99"}},
  {"id": "gold", "title": "Gold", "available": false, "prices": {"en-US": "$9.99"}}]})";

// Writes what the store tells it; answers purchases with `answer`.
class Recorder : public StoreListener {
 public:
  void OnInitialized(std::shared_ptr<StoreController> c, std::shared_ptr<StoreExtensions> e) override {
    // Kept so that the tests can look up products, buy and confirm through the controller, as the
    // game would.
    controller = c;
    extensions = e;
    events.push_back("initialised");
  }
  void OnInitializeFailed(InitializationFailureReason r) override {
    events.push_back(std::string("init failed: ") + ToString(r));
  }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    // The transaction number is part of the event, so a test can tell a delivery that is repeated
    // from a new purchase of the same product.
    events.push_back("purchase " + p.id + " " + p.transactionId);
    return answer;
  }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
    events.push_back("failed " + p.id + ": " + ToString(r));
  }
  std::shared_ptr<StoreController> controller;
  std::shared_ptr<StoreExtensions> extensions;
  std::vector<std::string> events;
  // Read at the moment of delivery, so a test can still change it between the purchase and the
  // frames that deliver it.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
};

class LocalStoreTest : public ::testing::Test {
 protected:
  LocalStoreTest() { Start(); }
  // A new run of the app over the same data folder.
  void Start() {
    // A new listener starts with no events, so what a test sees after Start belongs to the new run
    // alone.
    listener_ = std::make_shared<Recorder>();
    // The old store is destroyed before the new one is built over the same folder. Assigning the
    // new one directly would construct it while the old one was still alive.
    store_.reset();
    store_ = std::make_unique<LocalStoreService>(files_, StoreCatalogue::Parse(kCatalogue, "store.json").value());
    // With a delay of one frame an answer comes on the second DeliverDue, which is why the tests
    // mostly run two frames after a request.
    store_->settings().delayFrames = 1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) store_->DeliverDue();
  }
  void Initialize(std::vector<std::string> ids = {"shield_8", "heart_8", "gold"}) {
    std::vector<ProductDefinition> defs;
    for (auto& id : ids) defs.push_back({id, ProductType::Consumable});
    store_->Initialize(listener_, defs);
    Frames(2);
  }
  void Buy(const char* id) {
    // Needs an earlier successful Initialize, since the controller is null until the store hands
    // it over. WithID returns null for products that the store did not list.
    const Product* p = listener_->controller->WithID(id);
    ASSERT_NE(p, nullptr) << id;
    listener_->controller->InitiatePurchase(*p);
  }
  std::vector<std::string>& Events() { return listener_->events; }

  TempDir data_;
  // Declared after the folder and before the store, because members are destroyed in reverse
  // order: the store goes before the storage it uses, and the storage before its folder.
  FileStorage files_{data_.path()};
  std::unique_ptr<LocalStoreService> store_;
  std::shared_ptr<Recorder> listener_;
};

TEST_F(LocalStoreTest, InitialisationListsTheProductsItSellsWithTheirPrices) {
  store_->settings().locale = "de-DE";
  Initialize({"heart_8", "ruby", "shield_8"});
  ASSERT_EQ(Events(), (std::vector<std::string>{"initialised"}));
  const auto& products = listener_->controller->products();
  // The list follows the order of the request and not that of the catalogue, where shield_8 comes
  // first.
  ASSERT_EQ(products.size(), 2u);  // "ruby" is not sold
  EXPECT_EQ(products[0].id, "heart_8");
  EXPECT_EQ(products[0].localizedPriceString, "$0.99");  // no German price: the store's own locale
  EXPECT_EQ(products[0].storeSpecificId, "heart_8");
  EXPECT_EQ(products[1].localizedPriceString, "0,99 €");
  EXPECT_EQ(products[1].storeSpecificId, "store.shield_8");
  EXPECT_EQ(listener_->controller->WithID("ruby"), nullptr);
  EXPECT_TRUE(store_->IsInitialized());
}

TEST_F(LocalStoreTest, InitialisationFailsWithItsReason) {
  const struct {
    const char* name;
    const char* setting;
    std::vector<std::string> ids;
    bool isOffline;
    const char* event;
  } rows[] = {
      {"told to", "fail", {"shield_8"}, false, "init failed: PurchasingUnavailable"},
      {"told a reason", "AppNotKnown", {"shield_8"}, false, "init failed: AppNotKnown"},
      {"offline", "ok", {"shield_8"}, true, "init failed: PurchasingUnavailable"},
      {"nothing it sells", "ok", {"ruby"}, false, "init failed: NoProductsAvailable"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own store and listener, so the one event expected below cannot come from
    // an earlier row.
    Start();
    if (std::string(row.setting) == "fail")
      store_->settings().initFailure = InitializationFailureReason::PurchasingUnavailable;
    else if (std::string(row.setting) == "AppNotKnown")
      store_->settings().initFailure = InitializationFailureReason::AppNotKnown;
    // The callback refers to the row of this pass, so it is replaced by an empty one further down,
    // which makes the store count as online again.
    store_->SetReachability([&] { return !row.isOffline; });
    Initialize(row.ids);
    EXPECT_EQ(Events(), (std::vector<std::string>{row.event}));
    EXPECT_FALSE(store_->IsInitialized());
    // A failed store can be asked again.
    store_->settings().initFailure.reset();
    store_->SetReachability({});
    // The same store object is asked again, without Start, and a failure before must not keep it
    // closed.
    Initialize();
    EXPECT_EQ(Events().back(), "initialised");
  }
}

TEST_F(LocalStoreTest, APaidPurchaseIsDeliveredAndForgottenOnceAnsweredComplete) {
  Initialize();
  Buy("shield_8");
  EXPECT_EQ(Events().size(), 1u);  // nothing inside the call
  Frames(2);
  EXPECT_EQ(Events().back(), "purchase shield_8 local-1");
  // The Complete answer from the listener ends the transaction; until then it would be listed here
  // and saved in the state file.
  EXPECT_TRUE(store_->unfinished().empty());
  Start();
  Initialize();
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised"}));  // nothing comes back
  Buy("heart_8");
  Frames(2);
  EXPECT_EQ(Events().back(), "purchase heart_8 local-2");  // numbers go on across runs
}

TEST_F(LocalStoreTest, WhatTheGameLeavesPendingOrTheStoreHoldsComesBackAtTheNextStartOnce) {
  Initialize();
  // Set after the purchase could not have been answered yet: the delivery in the frames below gets
  // this answer, and the store has to keep the transaction.
  listener_->answer = PurchaseProcessingResult::Pending;
  Buy("shield_8");
  Frames(2);
  store_->settings().purchase = LocalStoreSettings::Outcome::Pending;  // awaiting approval: not delivered now
  Buy("heart_8");
  Frames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised", "purchase shield_8 local-1"}));
  // Both are held for different reasons: shield_8 was delivered and left pending by the game,
  // while heart_8 still waits for approval and was never delivered.
  ASSERT_EQ(store_->unfinished().size(), 2u);

  Start();
  listener_->answer = PurchaseProcessingResult::Complete;
  Initialize();
  // Held purchases arrive after the "initialised" event, oldest first and with the numbers they
  // had before the restart.
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised", "purchase shield_8 local-1", "purchase heart_8 local-2"}));
  EXPECT_TRUE(store_->unfinished().empty());
  // A second restart shows that the Complete answers were saved too, and not just applied in
  // memory.
  Start();
  Initialize();
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised"}));
}

TEST_F(LocalStoreTest, APendingAnswerCanBeConfirmedLater) {
  Initialize();
  listener_->answer = PurchaseProcessingResult::Pending;
  Product delivered;
  Buy("shield_8");
  Frames(2);
  ASSERT_EQ(store_->unfinished().size(), 1u);
  delivered = *listener_->controller->WithID("shield_8");
  // The product comes from the controller's list and the transaction number from the held
  // purchase; the number says which purchase is being confirmed.
  delivered.transactionId = store_->unfinished()[0].transactionId;
  listener_->controller->ConfirmPendingPurchase(delivered);
  // No frame runs in between, so confirming has to take effect within the call.
  EXPECT_TRUE(store_->unfinished().empty());
  Start();
  Initialize();
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised"}));
}

TEST_F(LocalStoreTest, PurchasesFailWithTheirReasonAndTakeNothing) {
  Initialize();
  store_->settings().purchase = LocalStoreSettings::Outcome::Fail;
  store_->settings().failure = PurchaseFailureReason::PaymentDeclined;
  Buy("shield_8");
  Frames(2);
  EXPECT_EQ(Events().back(), "failed shield_8: PaymentDeclined");
  store_->settings().purchase = LocalStoreSettings::Outcome::Succeed;
  Buy("gold");
  Frames(2);
  EXPECT_EQ(Events().back(), "failed gold: ProductUnavailable");
  // The first purchase is still waiting when the second is made. The refusal of heart_8 comes
  // after one frame and shield_8 after two, so the later request is answered first.
  Buy("shield_8");
  Buy("heart_8");  // one at a time
  Frames(1);
  EXPECT_EQ(Events().back(), "failed heart_8: ExistingPurchasePending");
  Frames(1);
  // The number is still 1, so the purchases that failed before it did not use one up.
  EXPECT_EQ(Events().back(), "purchase shield_8 local-1");
  store_->SetReachability([] { return false; });
  Buy("heart_8");
  Frames(2);
  EXPECT_EQ(Events().back(), "failed heart_8: PurchasingUnavailable");
  EXPECT_TRUE(store_->unfinished().empty());
}

TEST_F(LocalStoreTest, AStoreThatCannotKeepThePurchaseTakesNoMoney) {
  Initialize();
  // The store has to save the transaction before it delivers it. With the rename failing, the game
  // must hear of a failure and not receive a purchase that the next start would know nothing
  // about.
  files_.SetFaultHookForTesting([](FileStorage::WriteStep s) { return s == FileStorage::WriteStep::Rename; });
  Buy("shield_8");
  Frames(2);
  EXPECT_EQ(Events().back(), "failed shield_8: Unknown");
  EXPECT_TRUE(store_->unfinished().empty());
  EXPECT_FALSE(files_.Exists(LocalStoreService::StateFile));
}

TEST_F(LocalStoreTest, AnUnreadableStateFileIsKeptAsideAndTheStoreHoldsNothing) {
  // The text is valid JSON with a broken entry in "unfinished", and the whole file is set aside
  // because of it. The store still initialises, since the contents were readable and are kept
  // under the other name.
  ASSERT_TRUE(files_.WriteAllText(LocalStoreService::StateFile, R"({"nextTransaction": 3, "unfinished": [{"id": 1}]})").ok());
  Start();
  EXPECT_TRUE(store_->unfinished().empty());
  EXPECT_TRUE(files_.Exists("store/state.json.unreadable"));
  Initialize();
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised"}));
}

TEST_F(LocalStoreTest, ADamagedStateFileNeverLetsTransactionNumbersGoBack) {
  // The text breaks off inside the list, so it cannot be parsed, but the number 41 is still there
  // to be found. Starting again from 1 could give a new purchase the number of an old one.
  ASSERT_TRUE(files_.WriteAllText(LocalStoreService::StateFile, R"({"nextTransaction": 41, "unfinished": [{"transactionId": "local-40")").ok());
  Start();
  Initialize();
  Buy("shield_8");
  Frames(2);
  ASSERT_EQ(Events().size(), 2u);
  const std::string& delivered = Events().back();
  // Takes the digits after the last hyphen, so "purchase shield_8 local-42" gives 42. A result
  // without digits there would make stoll throw and fail the test.
  const long long number = std::stoll(delivered.substr(delivered.rfind('-') + 1));
  EXPECT_GT(number, 41) << delivered;
}

// A state file that will not open may hold a purchase paid for and not yet delivered: the store stays
// closed rather than start from nothing and overwrite it, and delivers it once the file reads again.
TEST_F(LocalStoreTest, AHeldPurchaseSurvivesAStateFileThatCannotBeRead) {
  Log log;
  Initialize();
  store_->settings().purchase = LocalStoreSettings::Outcome::Pending;
  Buy("heart_8");
  Frames(2);
  const Bytes held = files_.ReadAllBytes(LocalStoreService::StateFile).value();

  // Set before the store is built, because the constructor reads the state file. Start is not used
  // here since it passes no log, and the two messages below are looked for in one.
  files_.SetReadFaultHookForTesting([](std::string_view path) { return path == LocalStoreService::StateFile; });
  listener_ = std::make_shared<Recorder>();
  store_ = std::make_unique<LocalStoreService>(files_, StoreCatalogue::Parse(kCatalogue, "store.json").value(), &log);
  store_->settings().delayFrames = 1;
  EXPECT_TRUE(log.Contains("store/state.json"));
  EXPECT_TRUE(log.Contains("Permission denied"));
  Initialize();
  EXPECT_EQ(Events(), (std::vector<std::string>{"init failed: PurchasingUnavailable"}));
  // The hook has to go first, as the test itself reads the same file on the next line.
  files_.SetReadFaultHookForTesting({});
  EXPECT_EQ(files_.ReadAllBytes(LocalStoreService::StateFile).value(), held) << "never overwritten";

  Start();
  Initialize();
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised", "purchase heart_8 local-1"}));
  Buy("shield_8");
  Frames(2);
  // The held purchase was number 1 and the file was not replaced, so the next one is number 2.
  EXPECT_EQ(Events().back(), "purchase shield_8 local-2") << "the numbering goes on";
}

TEST_F(LocalStoreTest, AFolderInPlaceOfTheStateFileIsReportedAndMovedAside) {
  Log log;
  std::filesystem::create_directories(files_.PathOf(LocalStoreService::StateFile).value());
  store_ = std::make_unique<LocalStoreService>(files_, StoreCatalogue::Parse(kCatalogue, "store.json").value(), &log);
  store_->settings().delayFrames = 1;
  EXPECT_TRUE(log.Contains("store/state.json: not a file; kept as store/state.json.unreadable"));
  Initialize();
  Buy("shield_8");
  Frames(2);
  // The two events are the initialisation and the delivery; a store that could not save would have
  // reported a failure, and no state file would exist below.
  EXPECT_EQ(Events().size(), 2u);
  EXPECT_TRUE(files_.Exists(LocalStoreService::StateFile));
}

TEST_F(LocalStoreTest, RestoringIsAnAppleStoresFeatureAndDeliversNoConsumables) {
  Initialize();
  EXPECT_EQ(listener_->extensions->platformName(), LocalStoreService::ThisPlatform());
  // The extensions handed over at the start follow later changes of this setting, so the same
  // object answers differently for iOS here and for Android at the end.
  store_->settings().platform = "iOS";
  ASSERT_TRUE(listener_->extensions->CanRestoreTransactions());
  bool answered = false, success = false;
  listener_->extensions->RestoreTransactions([&](bool ok) {
    answered = true;
    success = ok;
  });
  Frames(2);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(success);
  // Restoring reports success with nothing to deliver, so no purchase event may have been added.
  EXPECT_EQ(Events(), (std::vector<std::string>{"initialised"}));
  store_->settings().platform = "Android";
  EXPECT_FALSE(listener_->extensions->CanRestoreTransactions());
}

TEST(StoreCatalogueTest, BadFilesAreRefusedNamingTheEntry) {
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {"[]", "store.json: expected a JSON object at the top"},
      {R"({"products": []})", "store.json: locale: missing"},
      {R"({"locale": "en-US", "products": [{"id": "a", "title": "A", "prices": {}}]})",
       "store.json: products[0].prices: no price for the store's locale \"en-US\""},
      {R"({"locale": "en-US", "products": [{"id": "a", "title": "A", "type": "toy", "prices": {"en-US": "1"}}]})",
       "store.json: products[0].type: expected consumable"},
      {R"({"locale": "en-US", "products": [{"id": "a", "title": "A", "prices": {"en-US": "1"}},
                                           {"id": "a", "title": "B", "prices": {"en-US": "1"}}]})",
       "store.json: products[1].id: \"a\" is listed twice"},
      {R"({"locale": "en-US", "products": [{"id": "a", "price": "1"}]})", "store.json: products[0].price: unknown field"},
      {R"({"locale": "en-US", "products": [{"title": "A", "prices": {"en-US": "1"}}]})", "store.json: products[0].id: missing"},
  };
  for (const auto& row : rows) {
    auto parsed = StoreCatalogue::Parse(row.text, "store.json");
    ASSERT_FALSE(parsed.ok()) << row.text;
    // The expected text includes the index and field, so an error that is reported for the wrong
    // entry fails as well.
    EXPECT_NE(parsed.error().find(row.error), std::string::npos) << parsed.error();
  }
  // Loads the real catalogue from the source tree, so an edit that breaks it or drops one of the
  // six products fails here. The path comes from a macro that the build must define.
  auto shipped = StoreCatalogue::Load(std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets/settings/store.json");
  ASSERT_TRUE(shipped.ok()) << shipped.error();
  for (const char* id : {"shield_8", "shield_30", "shield_99", "heart_8", "heart_30", "heart_99"}) {
    ASSERT_NE(shipped->Find(id), nullptr) << id;
    EXPECT_EQ(shipped->Find(id)->type, ProductType::Consumable) << id;
  }
}

class StoreSettingsTest : public ServicesTest {};

TEST_F(StoreSettingsTest, ConfigureTakesReasonsByNameAndRefusesTheRest) {
  StoreSystem* store = engine_->GetSystem<StoreSystem>();
  ASSERT_NE(store, nullptr);
  // A reference into the store itself, so the checks below see each change that ConfigureStore
  // makes.
  LocalStoreSettings& s = store->local()->settings();
  // Naming a reason sets two fields at once: the outcome becomes Fail and the reason is stored
  // with it.
  ASSERT_TRUE(ConfigureStore(*store, "purchase", "PaymentDeclined").ok());
  EXPECT_EQ(s.purchase, LocalStoreSettings::Outcome::Fail);
  EXPECT_EQ(s.failure, PurchaseFailureReason::PaymentDeclined);
  ASSERT_TRUE(ConfigureStore(*store, "init", "NoProductsAvailable").ok());
  EXPECT_EQ(s.initFailure, InitializationFailureReason::NoProductsAvailable);
  // "slow" stands for a delay of 600 frames and takes no value, which is why "slow" with "1" is
  // among the refused ones.
  ASSERT_TRUE(ConfigureStore(*store, "slow").ok());
  EXPECT_EQ(s.delayFrames, 600);
  const struct {
    const char* setting;
    const char* value;
  } bad[] = {{"purchase", "maybe"}, {"purchase", "paymentdeclined"}, {"init", "broken"}, {"delay", "-2"},
             {"delay", "4000"},     {"locale", ""},                 {"slow", "1"},     {"price", "1"}};
  // The values accepted above are the baseline for all rows. After each refusal the five fields
  // must still hold them, so a setting that is changed before its value is checked would be
  // caught, as with a delay of 4000.
  for (const auto& b : bad) {
    EXPECT_FALSE(ConfigureStore(*store, b.setting, b.value).ok()) << b.setting << " " << b.value;
    EXPECT_EQ(s.purchase, LocalStoreSettings::Outcome::Fail);
    EXPECT_EQ(s.failure, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(s.initFailure, InitializationFailureReason::NoProductsAvailable);
    EXPECT_EQ(s.delayFrames, 600);
    EXPECT_TRUE(s.locale.empty());
  }
}

}  // namespace
}  // namespace orv::test
