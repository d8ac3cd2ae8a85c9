; The Windows installer of QUIM-Rys, built on Linux with NSIS (makensis) from
; the program's folder of a Windows build; make_installer.cmake defines
; VERSION, SOURCE_DIR, FILES_NSH (the files of the folder) and OUT_FILE.
;   Installs into Program Files\QuimRys, makes a Start menu entry and an
;   uninstaller, and opens .Rys job files in the program.
;   /S installs (and the uninstaller removes) without questions.
Unicode true
ManifestDPIAware true
!include "x64.nsh"
!include "LogicLib.nsh"

!define PRODUCT "QUIM-Rys"
!define TITLE "QUIM-Rys /木造梁桁断面算定"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuimRys"
!define JOB_TYPE "QuimRys.Job"

Name "${TITLE} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\QuimRys"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Tessaly"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "このプログラムは64ビット版のWindowsで動作します。" /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "QUIM-Rys"
  !define INSTALL_FILES
  !include "${FILES_NSH}"
  !undef INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quimrys.exe" "" "$INSTDIR\quimrys.exe" 0

  ; The job files open in the program, which is given the file's path.
  WriteRegStr HKCR ".Rys" "" "${JOB_TYPE}"
  WriteRegStr HKCR "${JOB_TYPE}" "" "${PRODUCT} 梁桁データ"
  WriteRegStr HKCR "${JOB_TYPE}\DefaultIcon" "" "$INSTDIR\quimrys.exe,0"
  WriteRegStr HKCR "${JOB_TYPE}\shell\open\command" "" '"$INSTDIR\quimrys.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tessaly"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quimrys.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there and the settings the program wrote
; into its folder when it could (they belong to this installation); the
; user's jobs and the user's application data folder stay. The folder goes
; when nothing else is left in it.
Section "Uninstall"
  !define UNINSTALL_FILES
  !include "${FILES_NSH}"
  !undef UNINSTALL_FILES
  Delete "$INSTDIR\QUIMRys.INI"
  Delete "$INSTDIR\QuimRys.Def"
  Delete "$INSTDIR\QuimRys.TBL"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ReadRegStr $0 HKCR ".Rys" ""
  ${If} $0 == "${JOB_TYPE}"
    DeleteRegKey HKCR ".Rys"
  ${EndIf}
  DeleteRegKey HKCR "${JOB_TYPE}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
