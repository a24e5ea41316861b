#pragma once
// The notebook's rules over the grid's rows, without any widget: the record a row stands for,
// pasting text below the last row, removing rows, adding a record row, and the section list.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/note_writer.h"
#include "search/grid_rows.h"

namespace abonix {

class TPhoneData;

// The record of grid row r. A row read from a notebook gives the texts it was read from, but
// for the cells edited since, which give what the user typed; other cells as they show: columns
// 1, 5 without "-", 2, 3, 4, 6 and 7, each cut to 255 bytes.
NoteRecord NoteRecordOfRow(const GridRows& rows, int row);

// The bytes row r was read from when no cell of it was edited since and they are in the layout of
// format (1 fixed, 5 packed): the record to write as it stands. Else empty.
std::string_view UnchangedRecordBytes(const GridRows& rows, int row, std::uint8_t format);

// The seven texts of a record's bytes, read as a section is: a field that runs past the end of
// the bytes keeps what lies inside them, one that starts beyond it is empty.
NoteRecord NoteRecordOfBytes(std::string_view bytes);

// Data rows first to last whose record does not fit the fixed layout, top to bottom.
std::vector<int> RowsTooLongForFixed(const GridRows& rows, int first, int last);

struct PasteResult {
  int first = 0;  // the first pasted row
  int count = 0;  // rows pasted; 0 for an empty text
};

// Adds the clipboard text (Windows-1251) below the last row, existing rows untouched: a line is
// a row, ended by CR LF or a lone CR (a lone LF is part of a field), TAB separates the fields,
// which fill columns 1 to 7 (further fields of the line are dropped, missing ones left empty);
// column 0 numbers the new rows. The rows grow in steps of 1000 while below 1000 rows, then of
// 10000, and end at the rows used. progress gets the row just started at every 512th.
PasteResult PasteRows(GridRows& rows, std::string_view text,
                      const std::function<void(int row)>& progress = {});

// Clipboard text as other programs of this system give it, with lines ended by LF alone, gets
// CR LF line ends; text that holds a CR already is taken as it is.
std::string WithCarriageReturns(std::string_view text);

// Removes rows top to bottom and gives them; the rows below move up whole, their numbers in
// column 0 keep their gaps. Removing every data row leaves one empty row.
GridRows::Slice DeleteGridRows(GridRows& rows, int top, int bottom);

// Row r (which exists) := the record as the result output shows it (telephone with dashes),
// numbered r in column 0.
void SetRecordRow(GridRows& rows, int row, const NoteRecord& record);

// Appends a row for the record as the result output shows it (telephone with dashes), numbered
// in column 0 with its row; gives the row.
int AddRecordRow(GridRows& rows, const NoteRecord& record);
// The same for many records, the grid grown once (an import); gives the first row added.
int AddRecordRows(GridRows& rows, const std::vector<NoteRecord>& records);

// Appends copies of rows top to bottom (their cells and what they were read from), numbered in
// column 0 with their new rows; gives the number of rows added.
int AppendRowCopies(GridRows& rows, int top, int bottom);

// The section list: the section list titles, one row per notebook of the catalogue (formats 1
// and 5): number, title, file name; sorted by title with the numbers left running 1, 2, 3. The
// file names are shown in Windows-1251. Gives the number of sections.
int FillSectionList(const TPhoneData& data, GridRows& rows);

// The file name (the system's bytes, without the folder) of section list row r: the catalogue's
// notebook whose shown name the row holds.
std::string SectionFileName(const TPhoneData& data, const GridRows& rows, int row);

// The question before deleting section list rows top to bottom (UTF-8).
std::string DeleteSectionsQuestion(const GridRows& rows, int top, int bottom);

}  // namespace abonix
