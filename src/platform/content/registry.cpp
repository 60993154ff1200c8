/*
 * Creates the single registry on the first global() call.
 */
#include "platform/content/registry.h"

namespace platform {

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

}  // namespace platform
