// Start-up: the application object and the ten windows.
#pragma once

class QString;

namespace tamvel {

// Initialises the application object for the program file `programPath` and
// creates the main window.
void CreateApplication(const QString &programPath);

// Shows the main window; the other nine windows follow, hidden and in their
// fixed order, as soon as it has painted.
void ShowMainWindow();

// The nine windows after the main one, hidden, in their fixed order; does
// nothing once they exist.
void CreateRemainingForms();

// All ten windows at once, and their removal, so that tests can start each
// case from fresh windows.
void CreateForms();
void DestroyForms();

} // namespace tamvel
