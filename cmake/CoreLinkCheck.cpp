// Linked with every object of the computing libraries and without the forms or Qt Widgets: the build
// fails when computing code calls into a form or a widget. The program is never run.
int main()
{
    return 0;
}
