#pragma once
// Which of the game's screens are built. Each screen's header, once it exists, replaces the
// shell's placeholder for it; BW_GAME_PLACEHOLDERS_ONLY (a build option) keeps the placeholders.
#ifndef BW_GAME_PLACEHOLDERS_ONLY
#if __has_include("menus/main_screen.h")
#define BW_HAS_MAIN_SCREEN 1
#endif
#if __has_include("menus/level_screen.h")
#define BW_HAS_LEVEL_SCREEN 1
#endif
#if __has_include("menus/setting_panel.h")
#define BW_HAS_SETTING_PANEL 1
#endif
#if __has_include("activities/jigsaw/jig_saw.h")
#define BW_HAS_JIGSAW 1
#endif
#if __has_include("activities/repair/repairing.h")
#define BW_HAS_REPAIR 1
#endif
#if __has_include("activities/wash/cleaning.h")
#define BW_HAS_WASH 1
#endif
#if __has_include("activities/fuel/petrol_view.h")
#define BW_HAS_FUEL 1
#endif
#if __has_include("activities/tracing/v1_tracing.h")
#define BW_HAS_TRACING 1
#endif
#if __has_include("activities/racing/racing_view.h")
#define BW_HAS_RACING 1
#endif
#endif
