#pragma once
// The program put together: the production seams (each registered as a
// scope, taken back when the program object goes), the record modules with
// their menus and the application object. main() makes one and runs it; the
// end-to-end tests make the same one and start it themselves, so what they
// test is what users run. A test that needs a fake registers it over the
// program, after making it.
//
// The message boxes are main()'s: a test shows its boxes to a recorder it
// registered before the program.
#include <memory>

class MainApp;

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainApp& App();
    // The start, the message loop and the shut-down (which also closes what a
    // failed start opened): the program's exit status, 0 when a running copy
    // took over.
    int Run();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
