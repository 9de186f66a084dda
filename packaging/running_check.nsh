; While a program of ours runs, its exe can be neither replaced nor removed: the installer and
; the uninstaller change nothing then. They ask the user to end it (Retry / Cancel); silently
; (/S) they answer Cancel and end with exit code 2, so a script can tell.
;
; The mutexes are looked up, never held; a refusal means one exists, made by an elevated
; program. Quib.exe's, the settings program's and the palette's.
!define ERROR_ACCESS_DENIED 5
!define SYNCHRONIZE 0x00100000
!define EXIT_PROGRAM_RUNS 2

LangString ProgramRuns ${LANG_ENGLISH} "Plimsorvane is running (Quib.exe, its settings program QuibIni.exe or its palette QuibPal.exe).$\r$\n$\r$\nEnd it (close the settings program and the palette; for Quib.exe click its icon in the notification area, close the panel and confirm with OK), then click Retry."
LangString ProgramRuns ${LANG_JAPANESE} "Plimsorvane (Quib.exe、設定プログラム QuibIni.exe、パレット QuibPal.exe のどれか) が起動しています。$\r$\n$\r$\n終了してから (設定プログラムとパレットは閉じ、Quib.exe は通知領域のアイコンをクリックしてパネルを閉じ、OK で確認します) 再試行をクリックしてください。"

; $0: the name; answers in $1 1 when it exists.
!macro MUTEX_EXISTS name
  StrCpy $1 0
  System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${name}") p .r0 ?e'
  Pop $2
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $1 1
  ${ElseIf} $2 = ${ERROR_ACCESS_DENIED}
    StrCpy $1 1
  ${EndIf}
!macroend

!macro WAIT_UNTIL_PROGRAM_ENDS un
Function ${un}WaitUntilProgramEnds
  retry:
    !insertmacro MUTEX_EXISTS "MutexObjectForPQuib"
    ${If} $1 = 0
      !insertmacro MUTEX_EXISTS "PlimsorvaneQuibIni"
    ${EndIf}
    ${If} $1 = 0
      !insertmacro MUTEX_EXISTS "PlimsorvaneQuibPal"
    ${EndIf}
    ${If} $1 = 0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRuns)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_PROGRAM_RUNS}
    Quit
FunctionEnd
!macroend
