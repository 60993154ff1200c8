// The automation driver's "ad" command: {"cmd":"ad","unit":"banner"|"fullscreen","event":"loaded"|"failed"}
// ends that unit's pending load with that event. It works with the scripted client only; with any
// other client, or with no pending load of that unit, it answers with the reason.
#pragma once

#include "platform/ads/ad_client.h"
#include "platform/app/driver.h"

namespace platform {

// `client` must outlive the driver's use of the command.
void addAdCommands(Driver& driver, AdClient& client);

}  // namespace platform
