// The mouse and keyboard as the graphics-screen loops use them: positioning and confining
// the pointer, reading where it stands, the keys that end a loop or move a cursor, and the Esc
// poll of long drawing loops.
#pragma once

namespace qv {

struct KeyEvent;

// The pointer hidden for the length of a scope: drawing under it, or changing it, needs it
// out of the way. Hiding nests, so the pointer shows again only if it was shown before.
class HiddenPointer {
 public:
  HiddenPointer();
  ~HiddenPointer();
  HiddenPointer(const HiddenPointer&) = delete;
  HiddenPointer& operator=(const HiddenPointer&) = delete;
};

// Moves the pointer to (x, y) (pixels of the graphics mode).
void MoveMouse(int x, int y);
// Where the pointer stands after the last mouse event the program took.
void MouseWhereXY(int& x, int& y);
// Confines the pointer to (x1, y1)-(x2, y2), corners included, and moves it to the centre.
void SetMouseWin(int x1, int y1, int x2, int y2);

// The key codes of Enter and Esc.
inline constexpr unsigned char kEnterCharacter = 13;
inline constexpr unsigned char kEscCharacter = 27;

// Esc or Alt+F3 (which closes a window all over the program): the keys that leave a
// graphics-screen loop.
bool IsEscOrAltF3(const KeyEvent& key);
// The step (dx, dy) of an arrow key in units of `step`; false, with both 0, for any other key.
bool ArrowStep(const KeyEvent& key, int step, int& dx, int& dy);

// Shows the pointer and waits until Esc, Alt+F3, Enter or a click ends a picture that only
// shows something (a solution, a plot, marks on a frame); the pointer is hidden again.
void WaitForPictureEnd();

// Reads a key if one is waiting (never waits); true when it was Esc. Any other key is used
// up without effect, and mouse events stay queued.
bool EscPressed();

}  // namespace qv
