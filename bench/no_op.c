/* The floor of the benchmark: a program that starts and ends at once. */
int main(void) { return 0; }
