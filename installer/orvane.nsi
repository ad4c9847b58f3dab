; The Orvane installer: Orvane.exe, orvane-cli.exe and tellomir.exe in Program Files\Orvane,
; the report folder under the machine-wide application data, a Start-menu shortcut and the
; uninstall entry. Built on Linux by scripts/make-installer.sh:
;   makensis -DBUILD_DIR=<Windows build> -DOUT_FILE=<setup exe> installer/orvane.nsi
; Silent: OrvaneSetup.exe /S [/D=folder]; the uninstaller's /S keeps backups and reports
; unless /DELETEDATA is given too.
; Signed when built with -DSIGN_COMMAND=<command that signs the file named last on its line>:
; the uninstaller when it is written into the installer, the installer when it is finished.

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
!ifdef SIGN_COMMAND
  !uninstfinalize '${SIGN_COMMAND} "%1"' = 0
  !finalize '${SIGN_COMMAND} "%1"' = 0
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

!define MUI_PAGE_CUSTOMFUNCTION_LEAVE InstallFolderLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Orvane will be removed. Tick the box below to delete your backups and scan reports as well; left unticked, they are kept."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.HideSpaceRequired
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!define FILE_ATTRIBUTE_DIRECTORY 0x10
!define FILE_ATTRIBUTE_REPARSE_POINT 0x400
!define ICACLS '"$SYSDIR\icacls.exe"'
; Administrators and SYSTEM full control, Users read and run; nothing inherited.
!define ADMIN_ONLY_WRITE_ACL '/inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'

; Orvane runs elevated: a folder of its own that users can write, or that is a link to a place
; of their choosing, would let any program of theirs change what it runs or where it writes.
; These helpers never follow a link: a link is removed itself, or left alone.
!macro LINK_SAFE_FUNCTIONS un
; Stack: path -> 1 when the path names a link (a junction or symbolic link), else 0.
Function ${un}IsLink
  Exch $0
  System::Call 'kernel32::GetFileAttributesW(w r0) i .r0'
  ${If} $0 = -1
    StrCpy $0 0
  ${Else}
    IntOp $0 $0 & ${FILE_ATTRIBUTE_REPARSE_POINT}
    ${IfThen} $0 <> 0 ${|} StrCpy $0 1 ${|}
  ${EndIf}
  Exch $0
FunctionEnd

; Stack: path -> 1 when the link itself was removed, else 0 (it is left as it is). The link is
; opened itself, not followed, and removed through that handle only when the handle names
; the path: where the platform opens the target all the same (Wine), it names the target,
; and nothing is removed.
Function ${un}RemoveLinkItself
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 0
  ; DELETE | FILE_READ_ATTRIBUTES, any sharing, OPEN_EXISTING,
  ; FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS
  System::Call 'kernel32::CreateFileW(w r0, i 0x10080, i 7, p 0, i 3, i 0x02200000, p 0) p .r1'
  ${If} $1 P<> -1
    System::Call 'kernel32::GetFinalPathNameByHandleW(p r1, w .r2, i ${NSIS_MAX_STRLEN}, i 0) i'
    ${If} $2 == "\\?\$0"
      ; FileDispositionInfo: delete on close.
      System::Call 'kernel32::SetFileInformationByHandle(p r1, i 4, *i 1, i 1) i .r3'
      ${IfThen} $3 <> 0 ${|} StrCpy $3 1 ${|}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro LINK_SAFE_FUNCTIONS ""
!insertmacro LINK_SAFE_FUNCTIONS "un."

; Runs icacls with the given arguments; on failure the install stops (a folder left writable
; by users is not one to install into).
!macro ICACLS_OR_ABORT arguments
  nsExec::ExecToStack '${ICACLS} ${arguments}'
  Pop $0
  Pop $1
  ${If} $0 != 0
    MessageBox MB_OK|MB_ICONSTOP `Setup could not set who may change a folder of Orvane (icacls ${arguments}: $0).$\r$\n$1` /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
!macroend

; Stack: folder -> 1 when Administrators or SYSTEM own it, else 0 (a user made it).
Function OwnedByAdministrators
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  ; Under Wine every file belongs to the one account that runs every program, elevated or
  ; not: the owner tells nothing there.
  System::Call 'kernel32::GetModuleHandleW(w "ntdll.dll") p .r1'
  System::Call 'kernel32::GetProcAddress(p r1, m "wine_get_version") p .r2'
  ${If} $2 P<> 0
    StrCpy $4 1
  ${Else}
    StrCpy $4 0
    ; SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION
    System::Call 'advapi32::GetNamedSecurityInfoW(w r0, i 1, i 1, *p .r1, p 0, p 0, p 0, *p .r2) i .r3'
    ${If} $3 = 0
      ; WinBuiltinAdministratorsSid (26), WinLocalSystemSid (22)
      System::Call 'advapi32::IsWellKnownSid(p r1, i 26) i .r3'
      ${IfThen} $3 <> 0 ${|} StrCpy $4 1 ${|}
      System::Call 'advapi32::IsWellKnownSid(p r1, i 22) i .r3'
      ${IfThen} $3 <> 0 ${|} StrCpy $4 1 ${|}
      System::Call 'kernel32::LocalFree(p r2)'
    ${EndIf}
  ${EndIf}
  StrCpy $0 $4
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; $R9 <- why the install folder cannot be used, or "" when it can. Inside Program Files the
; folder inherits an access list that only administrators can change. Elsewhere setup makes
; the folder writable by administrators only, so it must be new, empty or hold an earlier
; Orvane: it never takes over a folder of other files (a drive, a user's folder, planted
; libraries) nor a link.
Function InstallFolderProblem
  StrCpy $R9 ""
  Push "$INSTDIR"
  Call IsLink
  Pop $0
  ${If} $0 = 1
    StrCpy $R9 "$INSTDIR is a link to another folder. Choose a folder that is not a link."
    Return
  ${EndIf}
  Call IsUnderProgramFiles
  Pop $0
  ${If} $0 = 1
    Return
  ${EndIf}
  ${DirState} "$INSTDIR" $0
  ${If} $0 = 1
  ${AndIfNot} ${FileExists} "$INSTDIR\Orvane.exe"
    StrCpy $R9 "$INSTDIR already holds other files. Orvane's folder outside Program Files is made writable by administrators only, so choose a new or empty folder."
  ${EndIf}
FunctionEnd

; Stack <- 1 when $INSTDIR lies inside a Program Files folder.
Function IsUnderProgramFiles
  Push $0
  Push $1
  Push $2
  StrCpy $2 0
  StrCpy $1 "$PROGRAMFILES64\"
  StrLen $0 $1
  StrCpy $0 "$INSTDIR" $0
  ${IfThen} $0 == $1 ${|} StrCpy $2 1 ${|}
  StrCpy $1 "$PROGRAMFILES32\"
  StrLen $0 $1
  StrCpy $0 "$INSTDIR" $0
  ${IfThen} $0 == $1 ${|} StrCpy $2 1 ${|}
  Exch $2
  Exch
  Pop $1
  Exch
  Pop $0
FunctionEnd

Function InstallFolderLeave
  Call InstallFolderProblem
  ${If} $R9 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$R9"
    Abort
  ${EndIf}
FunctionEnd

; The install folder outside Program Files: owned by Administrators, only they and SYSTEM may
; change it, before any file is put in it.
Function ProtectInstallFolder
  Call InstallFolderProblem
  ${If} $R9 != ""
    MessageBox MB_OK|MB_ICONSTOP "$R9" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Call IsUnderProgramFiles
  Pop $0
  ${If} $0 = 1
    Return
  ${EndIf}
  CreateDirectory "$INSTDIR"
  !insertmacro ICACLS_OR_ABORT '"$INSTDIR" /setowner *S-1-5-32-544 /L /Q'
  !insertmacro ICACLS_OR_ABORT '"$INSTDIR" ${ADMIN_ONLY_WRITE_ACL} /L /Q'
FunctionEnd

; The report folder, machine-wide application data\Orvane: any user may create folders there,
; so one that is a link is removed (the link itself) and one a user made first is renamed
; away; then it is made anew, or kept when it is setup's own, with an explicit access list.
Function MakeReportFolder
  StrCpy $R0 "$APPDATA\Orvane"
  Push $R0
  Call IsLink
  Pop $0
  ${If} $0 = 1
    Push $R0
    Call RemoveLinkItself
    Pop $0
    ${If} $0 <> 1
      MessageBox MB_OK|MB_ICONSTOP "$R0 is a link to another folder, and setup could not remove the link. Remove it (not the folder it leads to), then run setup again." /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
  ${ElseIf} ${FileExists} "$R0"
    ${If} ${FileExists} "$R0\*.*"
      Push $R0
      Call OwnedByAdministrators
      Pop $0
    ${Else}
      StrCpy $0 0  ; a file in the folder's place
    ${EndIf}
    ${If} $0 <> 1
      StrCpy $1 1
      ${DoWhile} ${FileExists} "$R0 (replaced $1)"
        IntOp $1 $1 + 1
      ${Loop}
      ClearErrors
      Rename "$R0" "$R0 (replaced $1)"
      ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "$R0 was made by a user, not by setup, and could not be renamed away. Remove it, then run setup again." /SD IDOK
        SetErrorLevel 2
        Abort
      ${EndIf}
    ${EndIf}
  ${EndIf}
  CreateDirectory "$R0"
  !insertmacro ICACLS_OR_ABORT '"$R0" /setowner *S-1-5-32-544 /L /Q'
  !insertmacro ICACLS_OR_ABORT '"$R0" ${ADMIN_ONLY_WRITE_ACL} /L /Q'
FunctionEnd

; Stack: folder, then 1 to remove it with everything in it or 0 only when empty. A link is
; never entered: the link itself is removed, or left where the platform cannot remove it alone.
Function un.RemoveOwnFolder
  Exch $1  ; recursive
  Exch
  Exch $0  ; folder
  Push $2
  Push $0
  Call un.IsLink
  Pop $2
  ${If} $2 = 1
    Push $0
    Call un.RemoveLinkItself
    Pop $2
    ${If} $2 <> 1
      DetailPrint "Left $0 as it is: it is a link to another folder."
    ${EndIf}
  ${ElseIf} $1 = 1
    RMDir /r "$0"
  ${Else}
    RMDir "$0"
  ${EndIf}
  Pop $2
  Pop $0
  Pop $1
FunctionEnd
!macro REMOVE_OWN_FOLDER folder recursive
  Push "${folder}"
  Push ${recursive}
  Call un.RemoveOwnFolder
!macroend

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
  Call ProtectInstallFolder
  Call MakeReportFolder
  SetOutPath "$INSTDIR"
  File "${BUILD_DIR}/Orvane.exe"
  File "${BUILD_DIR}/orvane-cli.exe"
  File "${BUILD_DIR}/tellomir.exe"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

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
  !insertmacro REMOVE_OWN_FOLDER "$INSTDIR\backup" 1
  !insertmacro REMOVE_OWN_FOLDER "$APPDATA\Orvane" 1
  SetShellVarContext current
  !insertmacro REMOVE_OWN_FOLDER "$APPDATA\Orvane" 1
  SetShellVarContext all
SectionEnd

Section "-un.Folders"
  ; Removed only when empty: a kept backup folder keeps the program folder too. The working
  ; folder moves out first, or it would hold the program folder open.
  SetOutPath "$TEMP"
  !insertmacro REMOVE_OWN_FOLDER "$APPDATA\Orvane" 0
  !insertmacro REMOVE_OWN_FOLDER "$INSTDIR" 0
SectionEnd

; After the sections: it ticks one of them.
Function un.onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro WAIT_FOR_PROGRAM_END
  ; /DELETEDATA ticks "Delete my backups and scan reports" (a silent uninstall too).
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DELETEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
