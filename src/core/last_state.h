// What the user last entered in dialogs during this run (display limits, chart centre,
// ephemeris date and step). Not saved.
#pragma once

namespace qv {

struct LastStateType {
  float Lo = 25.0f;          // low display limit, percent of the pixels
  float Hi = 1.0f;           // high display limit, percent of the pixels
  float Ra = 0.0f;           // last chart centre: hours
  float De = 0.0f;           //                    degrees
  bool chartCentred = false; // Ra, De were entered for a chart in this run
  float chartScale = 1.0f;   // chart to image scale last used
  int Yr = 2000, M = 1, Dy = 1;  // date of the last ephemeris request
  int H = 0, Mi = 0;
  int Dd = 1, Dh = 0, Dm = 0;    // ephemeris step
  int Lines = 30;                // ephemeris lines
  bool variation = false;
  bool showImg = false;

  // The initial values, with today's date from the clock.
  void Init();
};

extern LastStateType LastState;

}  // namespace qv
