#pragma once
// The names of the menu bar's items, one for each: the menu bar is built with them, handlers are
// registered under them and enabling steps find their items by them. The framework itself knows
// the five clipboard items, which its editable text fields carry out while they have the focus.
#include <QLatin1String>

namespace MenuItemNames {

// The menus of the bar.
inline constexpr QLatin1String kFileMenu{"FileMenu"};
inline constexpr QLatin1String kEditMenu{"EditMenu"};
inline constexpr QLatin1String kWindowMenu{"WindowMenu"};
inline constexpr QLatin1String kHelpMenu{"HelpMenu"};

// File
inline constexpr QLatin1String kFileNew{"FileNew"};
inline constexpr QLatin1String kFileOpen{"FileOpen"};
inline constexpr QLatin1String kFileOpenRecent{"FileOpenRecent"};
inline constexpr QLatin1String kFileClose{"FileClose"};
inline constexpr QLatin1String kFileSave{"FileSave"};
inline constexpr QLatin1String kFileSaveAs{"FileSaveAs"};
inline constexpr QLatin1String kFileRevert{"FileRevert"};
inline constexpr QLatin1String kFileGetInfo{"FileGetInfo"};
inline constexpr QLatin1String kFileImport{"FileImport"};
inline constexpr QLatin1String kFileImportFromClipboard{"FileImportFromClipboard"};
inline constexpr QLatin1String kFileExport{"FileExport"};
inline constexpr QLatin1String kFileWebPreview{"FileWebPreview"};
inline constexpr QLatin1String kFilePageMargins{"FilePageMargins"};
inline constexpr QLatin1String kFilePageSetup{"FilePageSetup"};
inline constexpr QLatin1String kFilePrint{"FilePrint"};
inline constexpr QLatin1String kFileQuit{"FileQuit"};

// Edit
inline constexpr QLatin1String kEditUndo{"EditUndo"};
inline constexpr QLatin1String kEditRedo{"EditRedo"};
inline constexpr QLatin1String kEditCut{"EditCut"};
inline constexpr QLatin1String kEditCopy{"EditCopy"};
inline constexpr QLatin1String kEditPaste{"EditPaste"};
inline constexpr QLatin1String kEditClear{"EditClear"};
inline constexpr QLatin1String kEditSelectAll{"EditSelectAll"};
inline constexpr QLatin1String kEditMakePuzzle{"EditMakePuzzle"};
inline constexpr QLatin1String kEditUpdatePuzzle{"EditUpdatePuzzle"};
inline constexpr QLatin1String kEditShiftPuzzle{"ksEditksEditShiftPuzzle"};
inline constexpr QLatin1String kEditShiftLeft{"EditShiftLeft"};
inline constexpr QLatin1String kEditShiftRight{"EditShiftRight"};
inline constexpr QLatin1String kEditShiftUp{"EditShiftUp"};
inline constexpr QLatin1String kEditShiftDown{"EditShiftDown"};
inline constexpr QLatin1String kEditTrimPuzzle{"EditTrimPuzzle"};
inline constexpr QLatin1String kEditEditPuzzleMask{"EditEditPuzzleMask"};
inline constexpr QLatin1String kEditCheckSpelling{"EditCheckSpelling"};
inline constexpr QLatin1String kEditPreferences{"EditPreferences"};

// Window
inline constexpr QLatin1String kWindowWordIdeas{"WindowWordIdeas"};
inline constexpr QLatin1String kWindowAlphabet{"WindowAlphabet"};

// Help
inline constexpr QLatin1String kAppAbout{"AppAbout"};
inline constexpr QLatin1String kHelpWordloomHelp{"HelpWordloomHelp"};
inline constexpr QLatin1String kHelpTour{"HelpTour"};
inline constexpr QLatin1String kHelpForum{"HelpForum"};
inline constexpr QLatin1String kHelpSupport{"HelpSupport"};

}  // namespace MenuItemNames
