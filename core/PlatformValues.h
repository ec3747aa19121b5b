#pragma once

// The few values that differ between the desktop builds. They are fixed when
// the program is built: the Windows variant is chosen with the CMake option
// KOV_WINDOWS_VARIANT (which defines KOV_WINDOWS_VARIANT=1), and both variants
// build and run on any host so each can be tested here.

#include <QSize>

namespace Platform {

#if defined(KOV_WINDOWS_VARIANT) && KOV_WINDOWS_VARIANT
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// Main window: frameless with our own title bar buttons on Windows, native
// frame without title-bar buttons elsewhere.
inline constexpr bool kFramelessMainWindow = kWindows;
inline constexpr bool kTitleBarButtons = kWindows;
inline constexpr bool kShowStatusBar = kWindows;
inline constexpr int kMainWindowWidth = kWindows ? 1366 : 1600;
inline constexpr int kMainWindowHeight = kWindows ? 768 : 900;

// Pause of the send thread after each step, in microseconds.
inline constexpr int kSendThreadPauseUs = kWindows ? 10000 : 10;

// Pauses between the three control-panel connect commands on attachment.
inline constexpr int kPanelConnectPauseMs = kWindows ? 200 : 0;

// Hot-plug of the control panel through device notifications.
inline constexpr bool kPanelHotPlug = kWindows;

// Minimum size of a compact input tile in the side input list.
inline constexpr int kCompactInputTileWidth = 125;
inline constexpr int kCompactInputTileHeight = kWindows ? 67 : 72;

// Settings file "Config417.xml": beside the program on Windows, in the
// user's Documents folder elsewhere.
inline constexpr bool kSettingsBesideProgram = kWindows;

// Family of every font built in code (style sheets always name "Microsoft YaHei").
// The desktop build on Linux names a family that the setup installs and that
// covers Chinese (Debian's fonts-noto-cjk): a missing family makes the toolkit
// search for a substitute at start-up and take a wider one that cuts texts.
#if defined(KOV_WINDOWS_VARIANT) && KOV_WINDOWS_VARIANT
inline const char* const kFontFamily = "Microsoft YaHei";
#elif defined(Q_OS_MACOS)
inline const char* const kFontFamily = "Apple LiGothic Medium";
#else
inline const char* const kFontFamily = "Noto Sans CJK SC";
#endif

} // namespace Platform
