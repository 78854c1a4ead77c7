// The local device: links that may reach the browser, quitting through the engine, and the network
// switch that scenarios and --offline use.
#include "platform/services/device_service.h"

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace orv::test {
namespace {

class DeviceServiceTest : public ServicesTest {
 protected:
  // The result of GetSystem is dereferenced with no check, so a test may call this only if the
  // fixture has registered the system; the first test asserts that before it uses device().
  DeviceServiceSystem& device() { return *engine_->GetSystem<DeviceServiceSystem>(); }
};

TEST_F(DeviceServiceTest, RegisteredWithTheServicesAndFoundByTheGame) {
  ASSERT_NE(engine_->GetSystem<DeviceServiceSystem>(), nullptr);
  EXPECT_EQ(FindDeviceService(*engine_), &device().service());
  EXPECT_EQ(&AddDeviceService(*engine_), &device());  // a second add keeps the one system
}

TEST_F(DeviceServiceTest, OnlyWebAndStoreLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.invalid/privacy", true},
      {"http://example.invalid/rate", true},
      {"market://details?id=orvalen", true},
      {"orvalen://privacy", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    // Emptied before each link, so the size afterwards is 1 or 0 for this link alone and not a
    // running total.
    device().local().openedLinks.clear();
    device().service().OpenUrl(c.url);
    EXPECT_EQ(device().local().openedLinks.size(), c.opened ? 1u : 0u) << c.url;
  }
  // The log still holds the messages of the whole loop, so the refusal of one of its links can be
  // looked up after it.
  EXPECT_TRUE(engine_->log().Contains("refused to open \"file:///etc/passwd\""));
}

TEST_F(DeviceServiceTest, QuitAsksTheEngineToStop) {
  EXPECT_FALSE(engine_->quitRequested());
  device().service().Quit();
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(DeviceServiceTest, NetworkSettings) {
  struct Case {
    const char* setting;
    const char* value;
    bool ok;
    bool reachableAfter;
  } cases[] = {
      {"offline", "", true, false}, {"online", "", true, true},    {"offline", "true", true, false},
      {"offline", "false", true, true}, {"offline", "maybe", false, true}, {"sideways", "", false, true},
  };
  // The rows run in order on one device and each starts from the state the last one left.
  // "offline" with "false" makes the network reachable, so the true expected after the refused
  // "maybe" and "sideways" means that a refused setting changed nothing. Moving a row can change
  // what the next ones must expect.
  for (const auto& c : cases) {
    Status s = ConfigureNetwork(device(), c.setting, c.value);
    EXPECT_EQ(s.ok(), c.ok) << c.setting << " " << c.value;
    EXPECT_EQ(device().service().IsNetworkReachable(), c.reachableAfter) << c.setting << " " << c.value;
  }
}

}  // namespace
}  // namespace orv::test
