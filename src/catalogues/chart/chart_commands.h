// The chart commands: Draw Chart (any field), Select Reference Stars (the image's field,
// beside the image) and Recall Reference Stars (the last chart again, with the stars picked).
#pragma once

namespace qv {

// Draw Chart with WithImage false, Select Reference Stars with WithImage true.
void ChartCommand(bool WithImage);
// Recall Reference Stars.
void RecallCommand();

}  // namespace qv
