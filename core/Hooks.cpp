#include "core/Hooks.h"

ShellHookSet ShellHooks;
CalcHookSet CalcHooks;
ReviewHookSet ReviewHooks;

int CurrentRetNo = 0;
std::string ProgramDir = ".";
std::string LoginId;
TUserRec UserRec;
std::string PrintJobKind;
