// Advert units: a banner view and a full-screen advert, each made by an AdClient for one ad-unit
// identifier.
//
// Ownership and lifetime: a unit belongs to whoever asked the client for it (a unique_ptr). While
// both live, the client keeps a plain pointer to the unit; releasing the unit tells the client,
// and a client that goes first leaves its units inert (load, show and hide then do nothing). So
// the two may be released in either order.
//
// Loading: load() starts a load; a second load() while one is pending changes nothing. The client
// ends it later, on the main thread, as loaded or failed, and the unit's listeners hear of it in
// the order they were added. A listener may start another load but must not release the unit
// that calls it.
//
// Depends on the client interface only; no game code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_request.h"

namespace platform {

class AdClient;

enum class AdFormat { Banner, Fullscreen };
enum class AdLoadResult { Loaded, Failed };

// A banner's size in reference pixels (of the 1280x720 interface); width 0 spans the screen.
struct AdSize {
    float width = 728;
    float height = 90;

    // The client's standard banner: 728x90, centred.
    static constexpr AdSize standard() { return {728, 90}; }
    // A strip 90 high across the whole width, the advert centred in it.
    static constexpr AdSize fullWidth() { return {0, 90}; }
};

enum class AdPosition { Top, Bottom };

// What an event says. For a failed load, why, for a developer to read (players never see it).
struct AdEventArgs {
    std::string_view reason;
};

class AdUnit {
public:
    using Listener = std::function<void(AdUnit& sender, const AdEventArgs& args)>;

    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;
    virtual ~AdUnit();

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    void addLoadedListener(Listener listener) { loaded_.push_back(std::move(listener)); }
    void addFailedListener(Listener listener) { failed_.push_back(std::move(listener)); }

    void load(const AdRequest& request);
    bool loadPending() const { return loadPending_; }
    // An advert has loaded: a banner has something to show (a later failed load keeps it); a
    // full-screen advert can be shown, once.
    bool ready() const { return ready_; }

    // Every call made on this unit, whether it had an effect or not (the scripted client's record).
    int loadCalls() const { return loadCalls_; }
    int showCalls() const { return showCalls_; }
    int hideCalls() const { return hideCalls_; }

    // The client that made it, or nullptr once that client has gone.
    AdClient* client() const { return client_; }

protected:
    AdUnit(AdClient& client, AdFormat format, std::string unitId);

    int showCalls_ = 0;
    int hideCalls_ = 0;
    bool ready_ = false;

private:
    friend class AdClient;
    // Ends the pending load; nothing when none is pending.
    void completeLoad(AdLoadResult result, std::string_view reason);

    AdClient* client_;
    AdFormat format_;
    std::string unitId_;
    std::vector<Listener> loaded_;
    std::vector<Listener> failed_;
    int loadCalls_ = 0;
    bool loadPending_ = false;
};

// A banner view: shown while show() was called more recently than hide(), on screen once an
// advert has loaded as well.
class BannerView final : public AdUnit {
public:
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    void show();
    void hide();
    bool shown() const { return shown_; }
    bool visible() const { return shown_ && ready(); }

private:
    friend class AdClient;
    BannerView(AdClient& client, std::string unitId, AdSize size, AdPosition position);

    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
};

// A full-screen (interstitial) advert: each loaded advert can be shown once.
class FullscreenAd final : public AdUnit {
public:
    // Presents the loaded advert; without one, nothing happens.
    void show();

private:
    friend class AdClient;
    FullscreenAd(AdClient& client, std::string unitId);
};

}  // namespace platform
