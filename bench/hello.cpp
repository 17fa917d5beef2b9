// The floor for a command's start: a plain C++ program that prints a line.
#include <iostream>

int main() {
    std::cout << "hello\n";
    return 0;
}
