// How a control places its text across its width, in the stored order of
// page files (value 0 first).
#pragma once

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
