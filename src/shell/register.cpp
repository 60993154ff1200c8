/*
 * Adds the shell's component types to the given registry; the advert controller goes in through
 * its own registration function.
 */
#include "shell/register.h"

#include "shell/ad.h"
#include "shell/buttons.h"
#include "shell/loader.h"
#include "shell/loading.h"
#include "shell/sound_manager.h"

void registerShellComponents(platform::Registry& registry) {
    registry.add<Loader>();
    registry.add<Loading>();
    registry.add<SoundManager>();
    registry.add<BtnSound>();
    registry.add<BtnMainMenu>();
    registry.add<BtnPlay>();
    registerShellAdComponents(registry);
}
