// Nothing of its own: the target that makes the fuzz targets' precompiled header (FuzzPrecompiled.h).
