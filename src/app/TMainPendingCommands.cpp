#include "app/TMain.h"

// Commands whose behaviour is still to come; each tells the user so.
namespace vellicor {

void TMain::N1Click() { commandNotBuiltYet(); }
void TMain::G1Click() { commandNotBuiltYet(); }
void TMain::G2Click() { commandNotBuiltYet(); }
void TMain::Button11Click() { commandNotBuiltYet(); }
void TMain::Button12Click() { commandNotBuiltYet(); }
void TMain::Button13Click() { commandNotBuiltYet(); }
void TMain::Button14Click() { commandNotBuiltYet(); }
void TMain::Button15Click() { commandNotBuiltYet(); }
void TMain::Button16Click() { commandNotBuiltYet(); }
void TMain::N2Click() { commandNotBuiltYet(); }
void TMain::N3Click() { commandNotBuiltYet(); }
void TMain::Button7Click() { commandNotBuiltYet(); }

} // namespace vellicor
