#pragma once
// Phone.cfg as the designed settings write it: the window centred on a 1024 x 768 screen at 96
// pixels per inch, every database on, the result table shown.

namespace abonix::test {

inline constexpr const char* kDesignedPhoneCfg =
    "screencenter 1\r\n"
    "GridColWidths 29 216 175 55 61 71 85 68\r\n"
    "GridRowHeight 16\r\n"
    "Top 159\r\n"
    "Left 192\r\n"
    "Height 449\r\n"
    "Width 640\r\n"
    "hidesearchpanel 0\r\n"
    "DataBase 1 1 1 1\r\n"
    "NoteBook 0\r\n"
    "maxoutitem 1001\r\n"
    "maximized 0\r\n"
    "extsearch 1\r\n"
    "gridlinevisible 1\r\n"
    "stringsort 0 0 0 0 1 1 0 0\r\n";

}  // namespace abonix::test
