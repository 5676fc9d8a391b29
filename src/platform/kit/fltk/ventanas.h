// The window backend on the toolkit, with the drawing contexts and the window images, given to
// the kit (which is built without them). No toolkit type appears here.
#pragma once
#include "platform/kit/kit_motor.h"

namespace korvane::kit {

// The backend while it runs, else null; opens the display and the frame (null when no display
// can be opened); closes every window of the backend and the frame.
MotorVentanas* motorFltk();
MotorVentanas* creaMotorVentanas();
void destruyeMotorVentanas();

// Fills the kit's hooks of the windows and the drawing with this backend, the GL contexts and
// the images.
void RegistraVentanasKit();

}  // namespace korvane::kit
