"""placeholder"""
def write_package(legacy, tree, time_limit, copy, write):
    pass
