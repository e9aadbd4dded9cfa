sDdl varchar := 'create table t (n NUMERIC(5), s VARCHAR(3))';
sNume varchar := 'x VARCHAR(3)';
