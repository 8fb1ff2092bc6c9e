#pragma once
// The program entry: title and help file, the modal driver, the forms, the splash screen and
// the message loop.

int ZendrelMain(int argc, char** argv);
