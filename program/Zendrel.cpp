/*
 * Builds the window, then the subsystems on it, then fixes its minimum size.
 */
#include "program/Zendrel.h"

TZendrel::TZendrel(const ShortString& exeName)
    : Form(exeName), Markup(Form), Publish(Form), Options(Form), Preview(Form) {
  Form.FixMinimumSize();
}
