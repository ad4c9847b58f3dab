; The Orvane installer: Orvane.exe, orvane-cli.exe and tellomir.exe in Program Files\Orvane,
; the report folder under the machine-wide application data, a Start-menu shortcut and the
; uninstall entry. Built on Linux by scripts/make-installer.sh:
;   makensis -DBUILD_DIR=<Windows build> -DOUT_FILE=<setup exe> installer/orvane.nsi
; Silent: OrvaneSetup.exe /S [/D=folder]; the uninstaller's /S keeps backups and reports.

Target amd64-unicode
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef BUILD_DIR
  !error "BUILD_DIR must name the Windows build folder"
!endif
!ifndef OUT_FILE
  !define OUT_FILE "OrvaneSetup.exe"
!endif

; The version the uninstall entry shows is the program's own product version.
!getdllversion "${BUILD_DIR}/Orvane.exe" ORVANE_VER_
!define VERSION "${ORVANE_VER_1}.${ORVANE_VER_2}.${ORVANE_VER_3}.${ORVANE_VER_4}"
!define PRODUCT "Orvane"
!define PUBLISHER "Orvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane"
!define SETTINGS_KEY "Software\Orvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define MAIN_WINDOW_CLASS "OrvaneMainWindow"

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\Orvane"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText " "

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Orvane"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Orvane will be removed. Tick the box below to delete your backups and scan reports as well; left unticked, they are kept."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.HideSpaceRequired
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Files of a running program cannot be replaced or removed: ask the user to end it first.
!macro WAIT_FOR_PROGRAM_END
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}" "Orvane"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Orvane is running. End it (Exit in its notification-area menu), then press Retry." /SD IDCANCEL IDRETRY +2
    Quit
  ${Loop}
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Orvane needs a 64-bit edition of Windows." /SD IDOK
    Quit
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
  !insertmacro WAIT_FOR_PROGRAM_END
FunctionEnd

Section "Orvane" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${BUILD_DIR}/Orvane.exe"
  File "${BUILD_DIR}/orvane-cli.exe"
  File "${BUILD_DIR}/tellomir.exe"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The scan reports are written here; the program does not create the folder itself.
  CreateDirectory "$APPDATA\Orvane"
  CreateShortCut "$SMPROGRAMS\Orvane.lnk" "$INSTDIR\Orvane.exe" "" "$INSTDIR\Orvane.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orvane.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro WAIT_FOR_PROGRAM_END
FunctionEnd

; Removing needs no space: the page's "Space required: 0.0 KB" line says nothing.
Function un.HideSpaceRequired
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $1 $0 1023
  ShowWindow $1 ${SW_HIDE}
FunctionEnd

Section "un.Orvane" UnSecProgram
  SectionIn RO
  Delete "$INSTDIR\Orvane.exe"
  Delete "$INSTDIR\Orvane.exe.bak"
  Delete "$INSTDIR\orvane-cli.exe"
  Delete "$INSTDIR\tellomir.exe"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\Orvane.lnk"
  ; What the program itself registered: the start with Windows, the scheduled scan, its settings.
  DeleteRegValue HKLM "${RUN_KEY}" "Orvane"
  nsExec::Exec '"$SYSDIR\schtasks.exe" /Delete /TN "Orvane" /F'
  Pop $0
  Delete "$WINDIR\Tasks\Orvane.job"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Off unless the user ticks it; a silent uninstall keeps backups and reports.
Section /o "un.Delete my backups and scan reports" UnSecData
  RMDir /r "$INSTDIR\backup"
  RMDir /r "$APPDATA\Orvane"
  SetShellVarContext current
  RMDir /r "$APPDATA\Orvane"
  SetShellVarContext all
SectionEnd

Section "-un.Folders"
  ; Removed only when empty: a kept backup folder keeps the program folder too. The working
  ; folder moves out first, or it would hold the program folder open.
  SetOutPath "$TEMP"
  RMDir "$APPDATA\Orvane"
  RMDir "$INSTDIR"
SectionEnd
