// Entry point of `orvalen`: the windowed game, the headless runner and the tools.
int main(int argc, char** argv) { return 0; }
