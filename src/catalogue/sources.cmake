# Sources of src/catalogue/, relative to src/.
