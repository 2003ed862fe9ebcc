// The magnitude code of the element file: the absolute magnitude m0 and the slope G (or the
// comet's coefficient k) packed into one number, kmag * 10000 + |m0|, negated when m0 is
// negative. H = 15.5 with G = 0.15 gives 1515.5; a comet with m0 = 8.5 and k = 10 gives
// 100008.5. The file writes the code with one decimal, so m0 keeps one decimal and kmag two.
#pragma once

#include <optional>
#include <string>

namespace qv {

// The code for m0 and kmag, each first rounded to what the code holds (m0 to 0.1, kmag to
// 0.01): a G of 0.155 would otherwise spill into the magnitude's digits. Reading the code
// back gives the nearest values the file can hold, for every pair MagnitudeEntryProblem
// accepts.
double MagnitudeCode(float m0, float kmag);

// Unpacks a magnitude code. m0 keeps the one decimal the file holds, kmag two. Codes below 0
// carry either a negative m0 (-1501.5: m0 -1.5, kmag 0.15) or, when the unpacked m0 would be
// 20 or more, a negative kmag with a positive m0 (-1184.5: m0 15.5, kmag -0.12).
void DecodeMagnitudeCode(double code, float& m0, float& kmag);

// Why the code cannot hold m0 with kmag, as the message the entry form shows, naming the
// field to correct ("G" or "k" after the absolute magnitude); nothing when it can. The code
// holds, after rounding: m0 from -19.9 to 99.9 with a kmag of 0 or more; m0 from 0.1 to 80.0
// with a negative kmag, which must be -0.99 or more.
std::optional<std::string> MagnitudeEntryProblem(bool comet, float m0, float kmag);

}  // namespace qv
