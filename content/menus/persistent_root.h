// The long-lived part of the game that every scene stands on: the managers (player data, sound,
// scene changes, both ad networks, reminders, the match and navigation manager) and the persistent
// interface root
// "MainCanvas" that carries the home screen, the popups, the cash counter, the loading and ad-wait
// covers, the toasts and the flying coins.
//
// MainCanvas, drawn above every scene's own canvas, in this order:
//   Home      the home screen (HomeScreen, inside the safe area); its buttons are
//             Home/Practice, Home/Match, Home/Settings, Home/Catalogue, Home/DailySpin,
//             Home/Profile and Home/Shop
//   Screens   the parent of extra full-screen views
//   Popups    the popups, each named after its Popup value (Popups/MultiPlayerFind)
//   Cash      the cash counter (CashPanelController); Cash/Counter/Add opens the shop
//   Loading   the loading cover (LoadingPanelController), off until a scene change shows it
//   AdLoader  the cover shown while a rewarded video is fetched (AdLoaderPanelController), off
// Toasts and coins are created as its last children, over everything.
//
// Rules: EnsurePersistentRoot makes what does not exist yet (so any scene can be the first one of
// a run) and leaves an existing root alone; everything it makes survives scene loads. The
// templates it names (popups, toast, coin) are registered by RegisterMenuTemplates.
#pragma once

namespace lb {
class World;
class GameManager;

namespace content {

inline constexpr const char* kMainCanvasName = "MainCanvas";
// The sort order of MainCanvas: above the scenes' canvases (which keep 0).
inline constexpr int kMainCanvasSortOrder = 10;

// The match manager (made now, or the one already living). A root made now shows the home screen
// and the cash counter only when `show_home` (the home scene); otherwise they start hidden.
GameManager* EnsurePersistentRoot(World& w, bool show_home = false);

}  // namespace content
}  // namespace lb
