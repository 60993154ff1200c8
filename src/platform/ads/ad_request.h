// AdRequest: what an advert load asks the network for.
//
// The game only ever builds a plain request: no keywords, no targeting, no extras. It is a value;
// a unit keeps nothing of it after load() returns.
#pragma once

namespace platform {

struct AdRequest {};

}  // namespace platform
