// The program of a module's link check (CMakeLists.txt): it only has to link.
int main() { return 0; }
