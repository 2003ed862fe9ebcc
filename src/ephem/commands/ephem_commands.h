// The commands of the Ephem menu, working on the global elements Elem (the scans on the
// element files of the element directory) and reporting in the status window.
#pragma once

#include <optional>
#include <string>

#include "core/shared_types.h"

namespace qv {

// Load Elements: a file dialog in the element directory; the current elements are discarded
// first (offering to save entered ones) and the file's elements take their place. A name
// that is no file but a designation takes the object's elements from the orbit store.
void LoadElements();
// The designation typed in the file dialog of `directory` (with its trailing "/") that gave
// the path `file`, when no such file exists and the name reads as a designation; else "".
std::string DesignationTyped(const std::string& file, const std::string& directory);
// Elements from Orbit Store: a designation asked for, and the object's elements taken from
// the orbit store of the settings; asked again while the store lacks the object.
void StoreElements();
// The elements of the object `typed` ("433", "2024 AB1", "C/2025 A1") from the orbit store
// into Elem, the current ones discarded first; the message for the observer when the text is
// no designation or the store cannot give it, nothing when done.
std::optional<std::string> LoadStoreElements(const std::string& typed);
// Save Elements: a file dialog in the element directory, the question before an existing
// file is overwritten, and the elements written.
void SaveElements();
// Discard Elements: entered elements that were never saved are offered for saving first.
void DiscardElements();
// Display Elements: the summary of the current elements.
void DisplayElements();
// Edit Comet Elements / Edit Planet Elements: the entry form; on OK the entered elements
// become the current ones (not yet saved).
void EditElements(bool comet);
// Calculate Ephemeris at evening twilight, a selected time or morning twilight: the table
// of the current elements in a temporary file shown in a text file window.
void CalcEphemeris(EphemerisMode mode);
// Scan Elements / Scan Oppositions: every element file of the element directory, the objects
// up and bright enough at an instant, or the next oppositions, in a temporary file shown in a
// text file window. The status message counts the files that held no elements.
void ScanCommand(bool opposition);

}  // namespace qv
