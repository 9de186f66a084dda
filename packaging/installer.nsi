; Per-user installer: no administrator rights, installs into the user's local programs folder,
; which stays writable so the program can write LINK into Quib.Ini beside its exe.
Unicode true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!ifndef VERSION
  !error "VERSION is defined by scripts/package"
!endif
!ifndef STAGE
  !error "STAGE (the folder holding win32/ and win64/) is defined by scripts/package"
!endif

Name "Plimsorvane ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Plimsorvane"
InstallDirRegKey HKCU "Software\Plimsorvane" "InstallDir"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Plimsorvane"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\win32\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString RemoveSettings ${LANG_ENGLISH} "Also remove your settings (Quib.Ini)?"
LangString RemoveSettings ${LANG_JAPANESE} "設定ファイル (Quib.Ini) も削除しますか?"

Section "Plimsorvane" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "${STAGE}\win64\Quib.exe"
  ${Else}
    File "${STAGE}\win32\Quib.exe"
  ${EndIf}
  File "${STAGE}\win32\LICENSE.txt"
  File "${STAGE}\win32\guide.md"
  File "${STAGE}\win32\guide.ja.md"
  SetOutPath "$INSTDIR\images"
  File "${STAGE}\win32\images\trace-1.png"
  File "${STAGE}\win32\images\trace-2.png"
  File "${STAGE}\win32\images\trace-3.png"
  File "${STAGE}\win32\images\trace-4.png"
  SetOutPath "$INSTDIR"
  ; An existing Quib.Ini is the user's: an install over an older version keeps it.
  SetOverwrite off
  File "${STAGE}\win32\Quib.Ini"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "Software\Plimsorvane" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Plimsorvane ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Start with Windows" SecStartup
  CreateShortcut "$SMSTARTUP\Plimsorvane.lnk" "$INSTDIR\Quib.exe" "" "$INSTDIR\Quib.exe" 0
SectionEnd

; The uninstaller removes what the installer put there, the registry first: its own file goes
; last but for the folder, so a caller can tell that it is done. Quib.Ini stays unless the user says so:
; interactively by answering the question, silently with /REMOVESETTINGS.
Section "Uninstall"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Plimsorvane"
  Delete "$INSTDIR\Quib.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\guide.md"
  Delete "$INSTDIR\guide.ja.md"
  Delete "$INSTDIR\images\trace-1.png"
  Delete "$INSTDIR\images\trace-2.png"
  Delete "$INSTDIR\images\trace-3.png"
  Delete "$INSTDIR\images\trace-4.png"
  RMDir "$INSTDIR\images"
  Delete "$SMSTARTUP\Plimsorvane.lnk"
  Call un.RemoveSettingsIfAsked
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

!include "FileFunc.nsh"
Function un.RemoveSettingsIfAsked
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    Delete "$INSTDIR\Quib.Ini"
    Return
  ${EndIf}
  IfSilent done
  MessageBox MB_YESNO|MB_DEFBUTTON2 "$(RemoveSettings)" IDNO done
  Delete "$INSTDIR\Quib.Ini"
  done:
FunctionEnd
