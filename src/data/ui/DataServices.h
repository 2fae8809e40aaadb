// Joins the data layer to the rest of the program at start: the Stata reader behind the data module's
// Stata mode, the report store behind the project files, and the data module's messenger, whose peers'
// TERMINATE closes the project as the user would (with its save question).
#pragma once

namespace vx
{

struct ProjectContext;

// The program calls it once, right after the application object is made and before the start-up
// environment is settled, with the project the services work on for the program's life. A second call
// only gives that project's data module the Stata reader.
void registerDataServices(const ProjectContext& project);

} // namespace vx
